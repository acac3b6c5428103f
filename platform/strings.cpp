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

// The length of the well-formed UTF-8 sequence that `text` starts with, a byte of 0x80 or above;
// 0 when it starts with none (a lone continuation byte, a truncated or overlong sequence, an
// encoded surrogate, a code point beyond U+10FFFF).
std::size_t utf8_sequence_size(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  // The range that the second byte must fall in narrows for the leads that could start an
  // overlong form, a surrogate or a code point past U+10FFFF; later bytes are plain continuations.
  std::size_t size = lead >= 0xc2 && lead <= 0xdf   ? 2
                     : lead >= 0xe0 && lead <= 0xef ? 3
                     : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                    : 0;
  if (size == 0 || text.size() < size) return 0;
  unsigned char low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
  unsigned char high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < size; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return size;
}

// Whether the well-formed sequence `sequence` encodes a character that a terminal acts on or that
// turns the direction of text: a C1 control (U+0080 to U+009F), an embedding, override or isolate
// (U+202A to U+202E, U+2066 to U+2069), or a mark (U+200E, U+200F, U+061C).
bool is_control_character(std::string_view sequence) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  if (sequence.size() == 2) {
    return (byte(0) == 0xc2 && byte(1) <= 0x9f) || (byte(0) == 0xd8 && byte(1) == 0x9c);
  }
  if (sequence.size() != 3 || byte(0) != 0xe2) return false;
  bool mark = byte(1) == 0x80 && (byte(2) == 0x8e || byte(2) == 0x8f);
  bool embedding = byte(1) == 0x80 && byte(2) >= 0xaa && byte(2) <= 0xae;
  bool isolate = byte(1) == 0x81 && byte(2) >= 0xa6 && byte(2) <= 0xa9;
  return mark || embedding || isolate;
}

// What `text` starts with: one byte or one UTF-8 sequence, and whether it is written as escapes.
struct Piece {
  std::size_t size;
  bool escaped;
};

Piece first_piece(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x20 || lead == 0x7f) return {1, true};
  if (lead < 0x80) return {1, false};
  std::size_t size = utf8_sequence_size(text);
  if (size == 0) return {1, true};
  return {size, is_control_character(text.substr(0, size))};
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
    Piece piece = first_piece(text.substr(i));
    if (!piece.escaped) {
      i += piece.size;
      continue;
    }
    out.append(text.substr(kept, i - kept));
    for (std::size_t end = i + piece.size; i < end; ++i)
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
