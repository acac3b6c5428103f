// The set of marshaller and alias names written in one run.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

// Names are looked up as views, so a name built in a reused buffer is copied only when it is new.
class NameRegistry {
 public:
  // Adds `name` unless it is there; returns true when it was new.
  bool insert(std::string_view name) {
    if (contains(name)) return false;
    // A set of strings takes only a string to insert, so a new name is hashed once more here.
    names_.emplace(name);
    return true;
  }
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
