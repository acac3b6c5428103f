// Prints the text of one signature line. It decides nothing and knows no registry: the generator
// works out what is written and hands over the names.
#pragma once

#include <optional>
#include <string_view>

class Writer;
struct Signature;

// "\n/* RET:ARG1,ARG2 (NAME:LINE) */\n": the keywords of `sig`, which must all name types, and the
// line of its return keyword in the input `input_name`, which must be safe inside a comment; no
// place when `input_name` is nothing.
void put_comment_line(Writer& out, const Signature& sig,
                      std::optional<std::string_view> input_name);

// "#define NAME\tTARGET\n": one marshaller name standing for another.
void put_define(Writer& out, std::string_view name, std::string_view target);

// The prototype of the marshaller `name`.
void put_prototype(Writer& out, std::string_view name);

// The definition of the marshaller `name` of `sig`, whose records must all name types; `signame`
// (RET__ARG1_ARG2) names its callback type.
void put_definition(Writer& out, std::string_view name, std::string_view signame,
                    const Signature& sig);
