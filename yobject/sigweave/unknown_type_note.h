// The note that points at a keyword which names no type, with the keyword it was likely meant as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "yobject/sigweave/signature.h"

// The type keyword nearest to `word`, letter case ignored, if it is at most two edits away (each
// edit a byte inserted, deleted or replaced); on a tie, the first in table order. Nothing when no
// keyword is that near.
std::optional<std::string_view> closest_type_keyword(std::string_view word);

// "NAME:LINE:COLUMN: note: did you mean 'INT'?\n" for `keyword`, read from `input_name` at
// `place`, when a type keyword is near it, otherwise "NAME:LINE:COLUMN: note: 'INTT' names no
// type\n", the keyword quoted as excerpt() shortens it.
std::string unknown_type_note(std::string_view input_name, KeywordPlace place,
                              std::string_view keyword);
