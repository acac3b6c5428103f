// Reads one line of a signature list ("RET:ARG,ARG") into a Signature.
#pragma once

#include <cstddef>

#include "platform/scanner.h"

struct Signature;

// The most arguments a signature takes.
inline constexpr std::size_t kMostArguments = 255;
// What parse_line returns when the current token is an argument past kMostArguments; it is no
// token kind.
inline constexpr unsigned kTooManyArguments = ~0u;

// The lexical rules of signature lists.
extern const ScannerConfig scanner_config_template;

// Reads one line from `scanner` into `sig`, which must be new or cleared; the line begins with the
// scanner's current token, which the caller has got. Returns Y_TOKEN_NONE for a well-formed line
// (its newline consumed), otherwise the kind that was expected where the line broke:
// Y_TOKEN_IDENTIFIER, ':' or '\n', or kTooManyArguments. The offending token is then the
// scanner's current one. Each record holds the row its keyword names and its place, and the line
// keeps the text and the line window of its first keyword that names no type, so nothing refers to
// the scanner's token once the next one is read.
unsigned parse_line(Scanner& scanner, Signature& sig);
