// One run's generator: its settings, the writer it prints to and the registry of names.
#pragma once

#include <string>
#include <string_view>

#include "yobject/sigweave/name_registry.h"
#include "yobject/sigweave/settings.h"

class Writer;
struct Signature;

// Writes everything a run generates to `out`, which must outlive it. With standard marshallers
// on, the registry starts with the standard names. Each group of operations below is defined in
// the file named above it.
class Generator {
 public:
  Generator(Settings settings, Writer& out);

  // generator.cpp: the frame around the text of the inputs.
  void write_prologue();
  void write_epilogue();
  // generator.cpp: the lines processed from now on were read from the input named `input_name`,
  // which their comment lines and notes give.
  void begin_input(std::string_view input_name);

  // value_getters.cpp: the block of value peek macros that opens body output.
  void put_marshal_value_getters();

  // signature_processor.cpp: writes the comment line, marshaller and alias of `sig`, whose records
  // the reader has completed. A keyword that names no type is warned about and the line writes
  // nothing.
  void process_signature(const Signature& sig);

  // marshal_emitter.cpp: registers the marshaller `name`, the prefix, "_" and the signature name
  // built from the signature names of `sig` (which must be completed), and, when the name is new,
  // writes its define or prototype (header output) and its definition (body output). A name
  // already registered writes nothing.
  void generate_marshal(std::string_view name, const Signature& sig);

  const Settings& settings() const { return settings_; }
  const NameRegistry& marshallers() const { return marshallers_; }

 private:
  // signature_processor.cpp
  void put_comment_line(const Signature& sig);
  void warn_unknown_type(const Signature& sig);
  // `name` is the marshaller's own name, which the alias stands for.
  void put_alias(const Signature& sig, std::string_view name);

  // generator.cpp
  // "#define A_B\tC_D\n": one marshaller name standing for another.
  void put_define(std::string_view prefix, std::string_view name, std::string_view target_prefix,
                  std::string_view target_name);
  // `prefix`, "_" and `name` joined in a buffer that the next call reuses.
  std::string_view joined(std::string_view prefix, std::string_view name);

  Settings settings_;
  Writer& out_;
  NameRegistry marshallers_;
  // The input being read, and " (NAME:" of comment lines, NAME made safe once per input.
  std::string input_name_;
  std::string ploc_open_;
  // Reused from line to line, so a line in the steady state allocates nothing. Both start with
  // the prefix and "_", which stay in place while each line writes its own part after them; the
  // name is the start of the buffer, which may be longer.
  std::string name_;   // PREFIX_RET__ARG1_ARG2 from the signature names
  std::string alias_;  // PREFIX_RET__ARG1_ARG2 from the keywords as written
  std::string joined_;
};
