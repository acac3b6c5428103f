// The set of marshaller and alias names written in one run.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

// Names are looked up as views, so a name joined in a reused buffer is copied only when it is new.
// Each name's hash is computed once per lookup and kept beside it, so a growing table never hashes
// a name again and a lookup compares texts only when the hashes agree. The texts live in large
// blocks that the registry owns.
class NameRegistry {
 public:
  // Adds `name` unless it is there; returns true when it was new.
  bool insert(std::string_view name);
  bool contains(std::string_view name) const;
  std::size_t size() const { return names_.size(); }

  // Marks the registered `name` as the spelling of a line whose whole text has been written, so
  // that a later line of that spelling can be known at once; an unregistered name is left alone.
  void mark_done_spelling(std::string_view name);
  // Whether `name` is registered and marked so.
  bool is_done_spelling(std::string_view name) const;

 private:
  struct Name {
    std::string_view text;
    std::size_t hash;
    // Not part of the key, so it may change while the name is in the set.
    mutable bool done_spelling = false;
  };
  struct ByHash {
    std::size_t operator()(const Name& name) const noexcept { return name.hash; }
  };
  struct SameName {
    bool operator()(const Name& a, const Name& b) const noexcept {
      return a.hash == b.hash && a.text == b.text;
    }
  };
  static std::size_t hash_of(std::string_view text) noexcept;
  // A lasting copy of `text`.
  std::string_view store(std::string_view text);

  std::unordered_set<Name, ByHash, SameName> names_;
  std::vector<std::unique_ptr<char[]>> blocks_;  // the last one is being filled
  std::size_t block_left_ = 0;
  std::vector<std::unique_ptr<char[]>> long_names_;
};
