// A fixed window on one input line around a token: what a located diagnostic quotes of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/log.h"

// Up to kCapacity bytes of one input line, from at most kBefore bytes before a token on through
// the token and what follows it, as far as the line had been read; never the line's newline. That
// is at least what y_log_source_lines quotes around the token, so a window holds all a diagnostic
// needs of a line however long the line is.
class LineWindow {
 public:
  // The quoted width and a cut widened to whole UTF-8 sequences, on either side of the token.
  static constexpr std::size_t kBefore = kQuotedLineWidth + 3;
  static constexpr std::size_t kCapacity = 2 * kBefore;

  LineWindow() = default;
  // The window on line `number` (from 1) for the token at zero-based `column` that spans `length`
  // bytes. `bytes` are the line's from column `first` on, which is at most `column`, as read: they
  // are taken up to the first newline from the token on and at most kCapacity of them; `more` says
  // whether the line may go on past them when no newline ends them.
  LineWindow(std::string_view bytes, std::uint64_t number, std::uint64_t first,
             std::uint64_t column, std::uint64_t length, bool more);

  SourceLine line() const { return {{bytes_.data(), size_}, number_, first_, cut_after_}; }
  std::uint64_t column() const { return column_; }
  // The quoted line and the caret line under the token; nothing for a window on no line, as one
  // made by default is.
  std::string source_lines() const {
    return number_ == 0 ? std::string() : y_log_source_lines(line(), column_, length_);
  }

 private:
  std::array<char, kCapacity> bytes_{};
  std::size_t size_ = 0;
  std::uint64_t number_ = 0;
  std::uint64_t first_ = 0;
  std::uint64_t column_ = 0;
  std::uint64_t length_ = 0;
  bool cut_after_ = false;
};
