// A small fixed memo of line texts, so that a line seen before is known by one comparison.
#include "yobject/sigweave/known_lines.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// The bytes at `at` as one word, of at most eight of them.
std::uint64_t word_at(const char* at, std::size_t size) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, size < 8 ? size : 8);
  return word;
}

}  // namespace

KnownLines::KnownLines() : slots_(static_cast<Slot*>(std::calloc(kSlots, sizeof(Slot)))) {
  if (!slots_) throw std::bad_alloc();
}

// Lines of one list differ most in their length and their two ends, so those pick the home; texts
// that share a home take the slots after it.
std::size_t KnownLines::home_of(std::string_view text) {
  constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15u;
  std::size_t size = text.size();
  std::uint64_t tail = size > 8 ? word_at(text.data() + size - 8, 8) : 0;
  std::uint64_t hash = (word_at(text.data(), size) * kMultiplier) ^ (tail + size);
  hash *= kMultiplier;
  // A product's high bits depend on every bit of its factors; its low bits do not.
  hash ^= hash >> 32;
  hash *= kMultiplier;
  return static_cast<std::size_t>(hash >> 48) % kSlots;
}

bool KnownLines::holds(const Slot& slot, std::string_view text) {
  return slot.used && std::string_view(slot.text, slot.size) == text;
}

void KnownLines::keep(std::string_view text) {
  if (text.size() > kLongestText) return;
  std::size_t home = home_of(text);
  Slot* target = &slots_[home];
  for (std::size_t i = 0; i < kProbes; ++i) {
    Slot& slot = slots_[(home + i) % kSlots];
    if (holds(slot, text)) return;
    if (!slot.used) {
      target = &slot;
      break;
    }
  }
  target->size = static_cast<unsigned char>(text.size());
  target->used = true;
  any_kept_ = true;
  std::memcpy(target->text, text.data(), text.size());
}

bool KnownLines::contains(std::string_view text) const {
  if (text.size() > kLongestText) return false;
  std::size_t home = home_of(text);
  for (std::size_t i = 0; i < kProbes; ++i) {
    const Slot& slot = slots_[(home + i) % kSlots];
    if (holds(slot, text)) return true;
    if (!slot.used) return false;
  }
  return false;
}
