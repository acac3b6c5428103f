// A small fixed memo of line texts, so that a line seen before is known by one comparison.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// Holds up to kSlots texts of at most kLongestText bytes each, one per slot chosen by a hash of
// the text; a text that lands on a taken slot replaces the one there. Storage is fixed when the
// memo is made, so keeping and finding texts never allocates.
class KnownLines {
 public:
  static constexpr std::size_t kSlots = 256;
  static constexpr std::size_t kLongestText = 127;

  KnownLines();

  // Keeps `text` unless it is longer than kLongestText; it may push out another text.
  void keep(std::string_view text);
  // Whether `text` is kept now.
  bool contains(std::string_view text) const;

 private:
  struct Slot {
    unsigned char size = 0;
    bool used = false;
    char text[kLongestText];
  };
  static std::size_t slot_of(std::string_view text);

  std::unique_ptr<Slot[]> slots_;
};
