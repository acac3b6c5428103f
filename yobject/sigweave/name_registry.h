// The set of marshaller and alias names written in one run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// Names are looked up as views, so a name joined in a reused buffer is copied only when it is new.
// Each name's hash is computed once per lookup and kept beside it, so a growing table never hashes
// a name again and a lookup compares texts only when the hashes agree. The texts live in large
// blocks that the registry owns.
class NameRegistry {
 public:
  // A name with its hash, for a caller that looks one name up more than once: each lookup of a
  // name given as text hashes it, a key is hashed once.
  class Key;

  // Adds `name` unless it is there; returns true when it was new.
  bool insert(const Key& name);
  inline bool insert(std::string_view name);
  bool contains(const Key& name) const;
  inline bool contains(std::string_view name) const;
  std::size_t size() const { return names_.size(); }

  // Marks the registered `name` as the spelling of a line whose whole text has been written, so
  // that a later line of that spelling can be known at once; an unregistered name is left alone.
  void mark_done_spelling(const Key& name);
  inline void mark_done_spelling(std::string_view name);
  // Whether `name` is registered and marked so.
  bool is_done_spelling(const Key& name) const;
  inline bool is_done_spelling(std::string_view name) const;

 private:
  struct Name {
    std::string_view text;
    std::uint32_t hash;
    // Not part of the key, so it may change while the name is in the set.
    mutable bool done_spelling = false;
  };
  // An open-addressed set of names probed linearly from the slot of their hash. A slot holds only
  // a hash and the number of its name, so the slots stay small enough to keep in cache and a
  // lookup of a new name reads one of them; the names themselves lie in insertion order, in chunks
  // that never move. The slots stay at most three quarters full and double when they would pass
  // that. It holds fewer than 2^32 names (each costs well over 32 bytes).
  class Table {
   public:
    Table();
    // The name equal to `probe`, or end() when there is none.
    const Name* find(const Name& probe) const;
    const Name* end() const { return nullptr; }
    // The name equal to `probe` and false, or a new name for it and true; the caller then fills
    // the new name with one equal to `probe`, already counted.
    std::pair<Name*, bool> claim(const Name& probe);
    std::size_t size() const { return size_; }

   private:
    struct Slot {
      std::uint32_t hash;
      std::uint32_t number;  // 0 in a free slot, else one more than the name's index
    };
    static constexpr std::size_t kChunkNames = 4096;
    // The slot holding a name equal to `probe`, or the free slot where it would go.
    std::size_t slot_of(const Name& probe) const;
    Name& name_at(std::size_t index) const {
      return chunks_[index / kChunkNames][index % kChunkNames];
    }
    void grow();

    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<Name[]>> chunks_;
    std::size_t size_ = 0;
  };
  static std::uint32_t hash_of(std::string_view text) noexcept;
  // A lasting copy of `text`.
  std::string_view store(std::string_view text);

  Table names_;
  std::vector<std::unique_ptr<char[]>> blocks_;  // the last one is being filled
  std::size_t block_left_ = 0;
  std::vector<std::unique_ptr<char[]>> long_names_;
};

// The key views the name's text, which must outlive it.
class NameRegistry::Key {
 public:
  explicit Key(std::string_view name) : name_{name, hash_of(name)} {}

 private:
  friend class NameRegistry;
  Name name_;
};

bool NameRegistry::insert(std::string_view name) { return insert(Key(name)); }
bool NameRegistry::contains(std::string_view name) const { return contains(Key(name)); }
void NameRegistry::mark_done_spelling(std::string_view name) { mark_done_spelling(Key(name)); }
bool NameRegistry::is_done_spelling(std::string_view name) const {
  return is_done_spelling(Key(name));
}
