// The set of marshaller and alias names written in one run.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

// A name built in a reused buffer is inserted from that buffer, which the set hashes once and
// copies only when the name is new; lookups take views.
class NameRegistry {
 public:
  // Adds `name` unless it is there; returns true when it was new.
  bool insert(const std::string& name) { return names_.insert(name).second; }
  bool contains(std::string_view name) const { return names_.find(name) != names_.end(); }
  std::size_t size() const { return names_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };

  std::unordered_set<std::string, Hash, std::equal_to<>> names_;
};
