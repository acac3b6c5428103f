// The scanner's read block: what it keeps of the current line, and the window on the line of the
// current token.
#include "platform/scanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/descriptor_io.h"

// Moves the unread bytes and the current line's last LineWindow::kCapacity to the front of the
// block and reads more after them; returns the byte at pos_, or kEnd once the input has ended or
// failed, when the descriptor is forgotten. Bytes before pos_ leave the block here and nowhere
// else.
int Scanner::refill() {
  if (fd_ < 0) return kEnd;
  const std::uint64_t at = offset();
  const std::uint64_t keep_from =
      std::max({base_, line_start_, at - std::min<std::uint64_t>(at, LineWindow::kCapacity)});
  save_token_line(keep_from);
  const char* keep = data_ + (keep_from - base_);
  const auto kept = static_cast<std::size_t>(end_ - keep);
  std::memmove(block_.data(), keep, kept);
  base_ = keep_from;
  data_ = block_.data();
  pos_ = data_ + (at - keep_from);
  end_ = data_ + kept;
  ssize_t n = read_some(fd_, block_.data() + kept, block_size_);
  if (n < 0) read_error_ = errno;
  if (n <= 0) fd_ = -1;
  if (n <= 0) return kEnd;
  end_ += n;
  return static_cast<unsigned char>(*pos_);
}

// At most LineWindow::kBefore bytes of the token's line before it.
std::uint64_t Scanner::window_start(const Token& token) {
  return token.line_start +
         (token.column() - std::min<std::uint64_t>(token.column(), LineWindow::kBefore));
}

// The line of the token scanned last is saved once, when its window would begin to leave the
// block: the token is long, or it runs past its line, or the line has ended.
void Scanner::save_token_line(std::uint64_t keep_from) {
  const Token& token = have_next_ ? next_ : current_;
  const std::uint64_t from = window_start(token);
  if (from >= keep_from || from < base_ || saved_start_ == token.start) return;
  const char* bytes = data_ + (from - base_);
  saved_line_ = LineWindow({bytes, static_cast<std::size_t>(pos_ - bytes)}, token.line + 1,
                           from - token.line_start, token.column(), 0, false);
  saved_start_ = token.start;
}

LineWindow Scanner::token_line() const {
  const Token& token = current_;
  const std::uint64_t number = token.line + 1;
  const std::uint64_t length = (have_next_ ? current_end_ : offset()) - token.start;
  if (saved_start_ == token.start) {
    const SourceLine saved = saved_line_.line();
    return LineWindow(saved.bytes, number, saved.first, token.column(), length, saved.cut_after);
  }
  // Only a peek moves the block past the token without saving its line.
  if (token.start < base_)
    return LineWindow({}, number, token.column(), token.column(), length, true);
  const std::uint64_t from = std::max(window_start(token), base_);
  const char* bytes = data_ + (from - base_);
  return LineWindow({bytes, static_cast<std::size_t>(end_ - bytes)}, number,
                    from - token.line_start, token.column(), length, false);
}
