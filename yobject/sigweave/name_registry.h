// The set of marshaller and alias names written in one run, each held as its key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

struct Signature;

// Every name is PREFIX_RET__ARG1_ARG2, each part the keyword of a table row. Keywords hold no
// '_', so names of one prefix are equal exactly when their parts are; and as the last "__" of a
// name follows its return part, a name that the standard prefix spells has no other prefix. So a
// name is known by its key: one byte for its prefix, then the index of each part's row. A key of
// up to 13 arguments fits the string's own storage, so a name takes one node and no text of its
// own, and its C text is built only when it is written.
enum class NamePrefix : char { kStandard, kOwn };

// Which text of its row spells each part of a name: the signature name or the keyword itself.
enum class Spelling { kSigName, kKeyword };

// Writes into `key` the key of the name that `prefix` and the records of `sig`, which must all
// name types, spell with `spelling`; returns `key`.
const std::string& make_name_key(std::string& key, NamePrefix prefix, const Signature& sig,
                                 Spelling spelling);

// The key of the name `prefix`, "_" and `signame`; nothing when `signame` is not RET__ARG1_ARG2
// of table keywords.
std::optional<std::string> name_key(NamePrefix prefix, std::string_view signame);

class NameRegistry {
 public:
  // Adds `key` unless it is there; returns true when it was new.
  bool insert(const std::string& key) { return keys_.insert(key).second; }
  bool contains(const std::string& key) const { return keys_.count(key) != 0; }
  std::size_t size() const { return keys_.size(); }

 private:
  std::unordered_set<std::string> keys_;
};
