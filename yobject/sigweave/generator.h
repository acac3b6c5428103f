// One run's generator: its settings, the writer it prints to and the registry of names.
#pragma once

#include <string>
#include <string_view>

#include "yobject/sigweave/known_lines.h"
#include "yobject/sigweave/name_registry.h"
#include "yobject/sigweave/settings.h"

class Writer;
struct Signature;

// Writes everything a run generates to `out`, which must outlive it. With standard marshallers
// on, the registry starts with the standard names.
class Generator {
 public:
  Generator(Settings settings, Writer& out);

  // The frame around the text of the inputs.
  void write_prologue();
  void write_epilogue();
  // The block of value peek macros that opens body output.
  void put_marshal_value_getters();

  // Completes the records of `sig` from the type table and writes its comment line, marshaller and
  // alias. A keyword that names no type is warned about and the line writes nothing.
  void process_signature(Signature& sig);
  // Registers the marshaller of `signame` (built from the signature names of `sig`, which must be
  // completed) and, when the name is new, writes its define or prototype (header output) and its
  // definition (body output). A name already registered writes nothing.
  void generate_marshal(std::string_view signame, const Signature& sig);

  // Whether `line`, an input line without its newline, is byte for byte the text of the comment
  // line of a repeated line (its keywords split by ':' and ','), as process_signature has
  // written one. All that such a line writes is its comment line.
  bool is_done_line(std::string_view line) const;
  // False while no line can be a done line yet, so that looking costs nothing.
  bool knows_done_lines() const;
  // Writes the comment line of such a `line`, read from `input_name` at `line_number`.
  void put_done_line(std::string_view line, std::string_view input_name, unsigned line_number);

  const Settings& settings() const { return settings_; }
  const NameRegistry& marshallers() const { return marshallers_; }

 private:
  void put_comment_line(const Signature& sig);
  // generate_marshal for a caller that holds the marshaller's `name`, the prefix, "_" and
  // `signame` joined, so that it is not joined again.
  void generate_named_marshal(const NameRegistry::Key& name, std::string_view signame,
                              const Signature& sig);
  // The location and the end of a comment line: `place`, then ':' and `line_number` unless that
  // is 0, as when `place` holds "NAME:LINE" already.
  void put_comment_end(std::string_view place, unsigned line_number = 0);
  // "#define A_B\tC_D\n": one marshaller name standing for another.
  void put_define(std::string_view prefix, std::string_view name, std::string_view target_prefix,
                  std::string_view target_name);
  // `prefix`, "_" and `name` joined in a buffer that the next call reuses.
  std::string_view joined(std::string_view prefix, std::string_view name);

  Settings settings_;
  Writer& out_;
  NameRegistry marshallers_;
  // Reused from line to line, so a line in the steady state allocates nothing.
  std::string spelled_;
  std::string sname_;  // the marshaller name of an aliased line
  std::string joined_;
  std::string line_text_;  // the keyword text of the last repeated line
  // Texts of repeated lines; a done spelling stays done for the run.
  KnownLines done_lines_;
};
