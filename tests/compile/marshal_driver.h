// The signature list that the compile tests build, and the C program that checks its marshallers.
#pragma once

#include <string>
#include <vector>

// One line of a signature list: a return keyword and its argument keywords, as written.
struct SignatureLine {
  std::string ret;
  std::vector<std::string> args;
};

// Every keyword as return type and as argument, aliases, VOID and NONE among arguments, repeats
// and long argument lists.
std::vector<SignatureLine> covering_lines();

// The lines of the library's standard marshallers, read from their names.
std::vector<SignatureLine> standard_lines();

// The text of a signature list holding `lines`, one per line.
std::string list_text(const std::vector<SignatureLine>& lines);

// The marshaller name a line is called by: `prefix`, "_" and its keywords as written.
std::string spelled_name(const std::string& prefix, const SignatureLine& line);

// A C program that calls the marshaller of every line, spelled with `prefix`, with a recording
// callback in both data orders, with and without marshal data, and with wrong parameter counts.
// It includes "marshal.h", prints "N signatures, F failures" and exits with 0 only when F is 0.
std::string driver_source(const std::string& prefix, const std::vector<SignatureLine>& lines);
