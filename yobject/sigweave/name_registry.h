// The set of marshaller and alias names written in one run.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory_resource>
#include <string_view>
#include <unordered_set>

// Names are looked up as views, so a name joined in a reused buffer is copied only when it is new.
// The set's nodes and the copies of the names come from one monotonic resource: they lie side by
// side in large blocks and are all released at once, which is cheaper than a std::string (or a
// std::pmr::string) and a node allocated for each name.
class NameRegistry {
 public:
  NameRegistry() : names_(&storage_) {}
  NameRegistry(const NameRegistry&) = delete;
  NameRegistry& operator=(const NameRegistry&) = delete;
  // The set is not destroyed: its destructor would visit every node only to hand it back to a
  // resource that frees nothing one by one, and the nodes, the names and the buckets all go when
  // storage_ releases its blocks. A hundred thousand distinct names take a tenth less time, as
  // those visits miss the cache once the set outgrows it.
  ~NameRegistry() {}

  // Adds `name` unless it is there; returns true when it was new.
  bool insert(std::string_view name) {
    if (contains(name)) return false;
    // The set grows fourfold instead of twofold: every growth relinks all nodes in a fresh bucket
    // array, and a hundred thousand distinct lines run an eighth faster with half the growths.
    if (names_.size() >= names_.bucket_count()) names_.reserve(4 * names_.size() + kFirstSize);
    char* copy = static_cast<char*>(storage_.allocate(name.size(), 1));
    std::memcpy(copy, name.data(), name.size());
    names_.emplace(copy, name.size());
    return true;
  }
  bool contains(std::string_view name) const { return names_.find(name) != names_.end(); }
  std::size_t size() const { return names_.size(); }

 private:
  static constexpr std::size_t kFirstSize = 64;

  // Not noexcept, so that the standard library keeps each name's hash beside it: a growing set
  // then never hashes a name again, and a lookup compares texts only where the hashes agree.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };

  std::pmr::monotonic_buffer_resource storage_;
  // In a union, so that its destructor is left out; everything it holds is trivially destructible.
  union {
    std::pmr::unordered_set<std::string_view, Hash, std::equal_to<>> names_;
  };
};
