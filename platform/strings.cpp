// Text helpers: printf-style formatting into a new string, and input made short and safe to print.
#include "platform/strings.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>

// The first pass measures the text, the second writes it.
std::string y_strdup_vprintf(const char* format, std::va_list args) {
  std::va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string result(static_cast<std::size_t>(n), '\0');
  std::vsnprintf(result.data(), result.size() + 1, format, args);
  return result;
}

namespace {

// How many bytes from the start of `text` form one unprintable sequence; 0 when it is printable.
std::size_t unprintable_size(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(0) < 0x20 || byte(0) == 0x7f) return 1;
  if (text.size() >= 2 && byte(0) == 0xc2 && byte(1) >= 0x80 && byte(1) <= 0x9f) return 2;
  if (text.size() < 3 || byte(0) != 0xe2) return 0;
  bool embedding = byte(1) == 0x80 && byte(2) >= 0xaa && byte(2) <= 0xae;
  bool isolate = byte(1) == 0x81 && byte(2) >= 0xa6 && byte(2) <= 0xa9;
  return embedding || isolate ? 3 : 0;
}

void append_escape(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  out += '\\';
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

void append_escaped(std::string& out, std::string_view text) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t size = unprintable_size(text.substr(i));
    if (size == 0) {
      ++i;
      continue;
    }
    out.append(text.substr(kept, i - kept));
    for (std::size_t end = i + size; i < end; ++i)
      append_escape(out, static_cast<unsigned char>(text[i]));
    kept = i;
  }
  out.append(text.substr(kept));
}

std::string escaped(std::string_view text) {
  std::string out;
  append_escaped(out, text);
  return out;
}

std::string excerpt(std::string_view text) {
  if (text.size() <= kExcerptLimit) return std::string(text);
  std::string shortened(text.substr(0, kExcerptLimit));
  shortened += "...";
  return shortened;
}
