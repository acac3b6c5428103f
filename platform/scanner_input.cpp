// The scanner's reading: input into the read block, refills, and the bytes a long token sets
// aside and takes along when a peeked token becomes the current one.
#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/fd_wait.h"
#include "platform/scanner.h"

void Scanner::reset_input() {
  size_ = 0;
  pos_ = 0;
  block_.get()[0] = '\0';
  at_end_ = false;
  read_error_ = 0;
  line_ = 0;
  dropped_ = 0;
  line_origin_ = 0;
  current_ = Token();
  next_ = Token();
  have_next_ = false;
  next_token = Y_TOKEN_NONE;
}

void Scanner::input_file(int fd) {
  reset_input();
  fd_ = fd;
}

void Scanner::input_text(std::string_view text) {
  reset_input();
  fd_ = -1;
  if (text.size() > capacity_) grow_block(text.size());
  std::memcpy(block_.get(), text.data(), text.size());
  size_ = text.size();
  block_.get()[size_] = '\0';
  at_end_ = true;
}

// Makes at least `wanted` unread bytes available unless the input ends first.
bool Scanner::ensure_by_refills(std::size_t wanted) {
  while (refill())
    if (size_ - pos_ >= wanted) return true;
  return false;
}

// Reads one more piece of input; false once it has ended. A descriptor that has nothing yet is
// waited for, whoever made it non-blocking.
bool Scanner::refill() {
  for (;;) {
    if (at_end_) return false;
    drop_consumed_bytes();
    if (capacity_ - size_ < block_size_) grow_block(size_ + block_size_);
    ssize_t n = ::read(fd_, block_.get() + size_, block_size_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_for_fd(fd_, POLLIN)) continue;
    if (n <= 0) {
      at_end_ = true;
      if (n < 0) read_error_ = errno;
      return false;
    }
    size_ += static_cast<std::size_t>(n);
    block_.get()[size_] = '\0';
    return true;
  }
}

// Drops every byte before the next one to read. The token being formed keeps the first of its
// bytes aside, so the block holds no more than one read and a few bytes of lookahead, however
// long a token runs.
void Scanner::drop_consumed_bytes() {
  set_aside(scanning());
  if (pos_ == 0) return;
  std::memmove(block_.get(), block_.get() + pos_, size_ - pos_);
  size_ -= pos_;
  dropped_ += pos_;
  line_origin_ -= pos_;
  block_.get()[size_] = '\0';
  pos_ = 0;
  // The current token is being replaced, or was peeked past; either way its bytes are gone.
  current_.value.v_identifier = {};
  current_.value.text = {};
}

// Only the constructor, a text input and the first refills grow the block, while no token's view
// points into it.
void Scanner::grow_block(std::size_t needed) {
  std::size_t capacity = std::max(needed, capacity_ * 2);
  char* grown = static_cast<char*>(std::realloc(block_.get(), capacity + 1));
  if (!grown) throw std::bad_alloc();
  (void)block_.release();
  block_.reset(grown);
  capacity_ = capacity;
}

// Before a refill drops the token's bytes read so far: the first of them are kept, the rest only
// counted. The bytes kept so far follow from how far the token's start lies before the block.
void Scanner::set_aside(Token& token) {
  std::size_t from = 0;
  std::size_t kept = 0;
  if (token.start < dropped_)
    kept = static_cast<std::size_t>(std::min<std::uint64_t>(dropped_ - token.start, kKeptTextSize));
  else
    from = static_cast<std::size_t>(token.start - dropped_);
  std::size_t taken = std::min(pos_ - from, kKeptTextSize - kept);
  std::memcpy(token.kept.data() + kept, block_.get() + from, taken);
  token.kept[kept + taken] = '\0';
}

// The text of a token that a refill fell inside: what was set aside, and its bytes in the block.
std::string_view Scanner::kept_text(Token& token) {
  set_aside(token);
  std::uint64_t size = std::min<std::uint64_t>(token.value.full_size, kKeptTextSize);
  return std::string_view(token.kept.data(), static_cast<std::size_t>(size));
}

// The peeked token becomes the current one.
unsigned Scanner::take_peeked() {
  have_next_ = false;
  next_token = Y_TOKEN_NONE;
  current_.kind = next_.kind;
  current_.line = next_.line;
  current_.column = next_.column;
  current_.start = next_.start;
  current_.value = next_.value;
  const char* kept = next_.kept.data();
  if (current_.value.v_identifier.data() == kept || current_.value.text.data() == kept)
    return take_kept_text();
  return current_.kind;
}

// The views of a peeked token whose text was set aside move to the current token's copy of it.
unsigned Scanner::take_kept_text() {
  TokenValue& value = current_.value;
  std::size_t size = std::max(value.v_identifier.size(), value.text.size());
  std::memcpy(current_.kept.data(), next_.kept.data(), size + 1);
  if (value.v_identifier.data() == next_.kept.data())
    value.v_identifier = std::string_view(current_.kept.data(), value.v_identifier.size());
  if (value.text.data() == next_.kept.data())
    value.text = std::string_view(current_.kept.data(), value.text.size());
  return current_.kind;
}
