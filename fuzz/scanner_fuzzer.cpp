// Fuzzes the scanner alone: its character sets, a tiny read block, and the bytes it reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/memory_file.h"
#include "platform/scanner.h"

namespace {

constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kLettersDigits =
    "abcdefghijklmnopqrstuvwxyz_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Sets that overlap the other classes: digits and quotes as identifier bytes, NUL-free skips.
constexpr const char* kSkipSets[] = {" \t\r", "", " \t\r\n", "#/*"};
constexpr const char* kFirstSets[] = {kLetters, kLettersDigits, "", "'\"$0"};
constexpr const char* kNthSets[] = {kLettersDigits, kLetters, "", ".-+:,"};
constexpr const char* kCommentPairs[] = {"#\n", "", "//", "\n\n"};

// The forms are those the scanner implements, a signature list's; the sets vary.
ScannerConfig fuzzed_config(std::uint8_t sets) {
  return {.cset_skip_characters = kSkipSets[sets & 3],
          .cset_identifier_first = kFirstSets[(sets >> 2) & 3],
          .cset_identifier_nth = kNthSets[(sets >> 4) & 3],
          .cpair_comment_single = kCommentPairs[(sets >> 6) & 3]};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes bytes(data, size);
  std::uint8_t sets = bytes.take_byte();
  std::uint8_t reading = bytes.take_byte();
  ScannerConfig config = fuzzed_config(sets);
  Scanner scanner(config, 1 + (reading & 7));
  MemoryFile input(bytes.rest());
  scanner.input_name = "fuzz";
  if (reading & 0x80)
    scanner.input_text(bytes.rest());
  else
    scanner.input_file(input.fd());
  const std::string_view text = bytes.rest();
  std::vector<std::size_t> line_starts = {0};
  for (std::size_t at = 0; at < text.size(); ++at)
    if (text[at] == '\n') line_starts.push_back(at + 1);
  // Every token but the last consumes at least one byte, so this bound is never reached by a
  // scanner that makes progress; reaching it means a token that consumed nothing.
  std::size_t budget = bytes.rest().size() + 2;
  for (;;) {
    unsigned kind = (reading & 0x40) ? scanner.peek_next_token() : Y_TOKEN_NONE;
    unsigned got = scanner.get_next_token();
    if ((reading & 0x40) && got != kind) __builtin_trap();
    // However long the token, its value keeps a bounded prefix of its text.
    const TokenValue& value = scanner.value();
    if (value.v_identifier.size() > Scanner::kKeptTextSize ||
        value.text.size() > Scanner::kKeptTextSize)
      __builtin_trap();
    if (value.v_identifier.size() > value.full_size || value.text.size() > value.full_size)
      __builtin_trap();
    std::string report =
        scanner.unexp_token((reading & 0x20) ? Y_TOKEN_IDENTIFIER : ':', "type name", "symbol",
                            "name", nullptr, reading & 0x10);
    if (report.empty() || report.back() != '\n') __builtin_trap();
    // The token's line is a bounded window on the bytes of that line, quoted as two lines that
    // hold no control byte.
    const LineWindow line = scanner.token_line();
    const SourceLine window = line.line();
    if (window.bytes.size() > LineWindow::kCapacity) __builtin_trap();
    if (window.number != scanner.line() || line.column() + 1 != scanner.column()) __builtin_trap();
    const std::size_t line_start = line_starts[window.number - 1];
    if (text.substr(line_start + window.first, window.bytes.size()) != window.bytes)
      __builtin_trap();
    const std::string quoted = line.source_lines();
    if (std::count(quoted.begin(), quoted.end(), '\n') != 2 || quoted.back() != '\n')
      __builtin_trap();
    for (char c : quoted)
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) __builtin_trap();
    if (got == Y_TOKEN_EOF) break;
    if (budget-- == 0) __builtin_trap();
  }
  return 0;
}
