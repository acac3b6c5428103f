// The set of marshaller and alias names written in one run.
#include "yobject/sigweave/name_registry.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
// A power of two, room for the standard names and a short list without growing.
constexpr std::size_t kFirstSlots = 256;

}  // namespace

// Names are long and alike (one prefix, then signature names), so the hash takes eight bytes at
// a step and mixes each word in fully; the table indexes with the low bits of what it keeps.
std::uint32_t NameRegistry::hash_of(std::string_view text) noexcept {
  constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15u;
  std::uint64_t hash = text.size() * kMultiplier;
  const char* bytes = text.data();
  std::size_t left = text.size();
  auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  };
  for (; left >= 8; bytes += 8, left -= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    mix(word);
  }
  std::uint64_t tail = 0;
  for (std::size_t i = 0; i < left; ++i)
    tail |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  mix(tail);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

NameRegistry::Table::Table() : slots_(kFirstSlots) {}

std::size_t NameRegistry::Table::slot_of(const Name& probe) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = probe.hash & mask;
  for (;;) {
    const Slot& here = slots_[slot];
    if (here.number == 0) return slot;
    if (here.hash == probe.hash && name_at(here.number - 1).text == probe.text) return slot;
    slot = (slot + 1) & mask;
  }
}

const NameRegistry::Name* NameRegistry::Table::find(const Name& probe) const {
  const Slot& found = slots_[slot_of(probe)];
  return found.number == 0 ? end() : &name_at(found.number - 1);
}

std::pair<NameRegistry::Name*, bool> NameRegistry::Table::claim(const Name& probe) {
  if (4 * (size_ + 1) > 3 * slots_.size()) grow();
  Slot& slot = slots_[slot_of(probe)];
  if (slot.number != 0) return {&name_at(slot.number - 1), false};
  if (size_ % kChunkNames == 0) chunks_.emplace_back(new Name[kChunkNames]);
  slot = Slot{probe.hash, static_cast<std::uint32_t>(size_ + 1)};
  return {&name_at(size_++), true};
}

void NameRegistry::Table::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& moving : old) {
    if (moving.number == 0) continue;
    // Every name in the table differs from the others, so each goes to the first free slot.
    std::size_t slot = moving.hash & mask;
    while (slots_[slot].number != 0) slot = (slot + 1) & mask;
    slots_[slot] = moving;
  }
}

bool NameRegistry::contains(const Key& name) const {
  return names_.find(name.name_) != names_.end();
}

void NameRegistry::mark_done_spelling(const Key& name) {
  auto found = names_.find(name.name_);
  if (found != names_.end()) found->done_spelling = true;
}

bool NameRegistry::is_done_spelling(const Key& name) const {
  auto found = names_.find(name.name_);
  return found != names_.end() && found->done_spelling;
}

bool NameRegistry::insert(const Key& name) {
  const Name& probe = name.name_;
  auto [entry, is_new] = names_.claim(probe);
  if (is_new) *entry = Name{store(probe.text), probe.hash, false};
  return is_new;
}

std::string_view NameRegistry::store(std::string_view text) {
  char* copy;
  if (text.size() > kBlockSize / 4) {
    // A long name gets storage of its own, so the current block keeps its room for short ones.
    long_names_.emplace_back(new char[text.size()]);
    copy = long_names_.back().get();
  } else {
    if (blocks_.empty() || text.size() > block_left_) {
      blocks_.emplace_back(new char[kBlockSize]);
      block_left_ = kBlockSize;
    }
    copy = blocks_.back().get() + (kBlockSize - block_left_);
    block_left_ -= text.size();
  }
  std::memcpy(copy, text.data(), text.size());
  return std::string_view(copy, text.size());
}
