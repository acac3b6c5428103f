// A small fixed memo of line texts, so that a line seen before is known by one comparison.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>

// Holds up to kSlots texts of at most kLongestText bytes each. A hash of the text picks a home
// slot, and the text lives there or in one of the next kProbes - 1 slots; when all of those are
// taken it replaces the text at home. Storage is fixed when the memo is made, so keeping and
// finding texts never allocates; it comes zeroed from calloc, which maps a block this size
// fresh, so slots that no text reached cost address space only.
class KnownLines {
 public:
  static constexpr std::size_t kSlots = 1024;
  static constexpr std::size_t kProbes = 4;
  static constexpr std::size_t kLongestText = 127;

  KnownLines();

  // Keeps `text` unless it is longer than kLongestText; it may push out another text.
  void keep(std::string_view text);
  // Whether `text` is kept now.
  bool contains(std::string_view text) const;
  // Whether no text has been kept yet.
  bool empty() const { return !any_kept_; }

 private:
  // All zero is an unused slot.
  struct Slot {
    unsigned char size;
    bool used;
    char text[kLongestText];
  };
  struct FreeSlots {
    void operator()(Slot* slots) const { std::free(slots); }
  };
  static std::size_t home_of(std::string_view text);
  static bool holds(const Slot& slot, std::string_view text);

  std::unique_ptr<Slot[], FreeSlots> slots_;
  bool any_kept_ = false;
};
