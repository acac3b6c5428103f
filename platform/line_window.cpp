// A fixed window on one input line around a token: what a located diagnostic quotes of it.
#include "platform/line_window.h"

#include <algorithm>
#include <cstring>

LineWindow::LineWindow(std::string_view bytes, std::uint64_t number, std::uint64_t first,
                       std::uint64_t column, std::uint64_t length, bool more)
    : number_(number), first_(first), column_(column), length_(length) {
  // A newline token ends its line at its own column; a token that runs past a newline, such as a
  // string, is shown on the line where it starts.
  const std::size_t token_at = std::min<std::uint64_t>(column - first, bytes.size());
  const std::size_t newline = bytes.find('\n', token_at);
  if (newline != std::string_view::npos) {
    bytes = bytes.substr(0, newline);
    more = false;
  }
  if (bytes.size() > kCapacity) {
    bytes = bytes.substr(0, kCapacity);
    more = true;
  }
  std::memcpy(bytes_.data(), bytes.data(), bytes.size());
  size_ = bytes.size();
  cut_after_ = more;
}
