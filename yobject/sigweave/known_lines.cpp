// A small fixed memo of line texts, so that a line seen before is known by one comparison.
#include "yobject/sigweave/known_lines.h"

#include <cstdint>
#include <cstring>

namespace {

// The bytes at `at` as one word, of at most eight of them.
std::uint64_t word_at(const char* at, std::size_t size) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, size < 8 ? size : 8);
  return word;
}

}  // namespace

KnownLines::KnownLines() : slots_(new Slot[kSlots]) {}

// Lines of one list differ most in their length and their two ends, so those pick the slot; texts
// that share a slot only cost a miss.
std::size_t KnownLines::slot_of(std::string_view text) {
  constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15u;
  std::size_t size = text.size();
  std::uint64_t tail = size > 8 ? word_at(text.data() + size - 8, 8) : 0;
  std::uint64_t hash = (word_at(text.data(), size) * kMultiplier) ^ (tail + size);
  hash *= kMultiplier;
  return static_cast<std::size_t>(hash >> 56) % kSlots;
}

void KnownLines::keep(std::string_view text) {
  if (text.size() > kLongestText) return;
  Slot& slot = slots_[slot_of(text)];
  slot.size = static_cast<unsigned char>(text.size());
  slot.used = true;
  std::memcpy(slot.text, text.data(), text.size());
}

bool KnownLines::contains(std::string_view text) const {
  if (text.size() > kLongestText) return false;
  const Slot& slot = slots_[slot_of(text)];
  return slot.used && std::string_view(slot.text, slot.size) == text;
}
