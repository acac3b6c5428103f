// One run's generator: its settings, the writer it prints to and the registry of names.
#pragma once

#include <string>
#include <string_view>

#include "yobject/sigweave/name_registry.h"
#include "yobject/sigweave/settings.h"

class Writer;
struct Signature;
struct TypeRecord;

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
  // which their comment lines and warnings give; the caller keeps the name until the next call.
  void begin_input(std::string_view input_name);
  // generator.cpp: completes the records of `sig` from the type table and writes its comment
  // line, its marshaller and, with header output, its alias. A keyword that names no type is
  // warned about and the line writes nothing.
  void process_signature(Signature& sig);

  // value_getters.cpp: the block of value peek macros that opens body output.
  void put_marshal_value_getters();

  // marshal_emitter.cpp: registers the marshaller `name`, the prefix, "_" and the signature name
  // RET__ARG1_ARG2 of `sig` (whose records must be completed), and, when it is new, writes its
  // define or prototype (header output) and its definition (body output). A name already
  // registered writes nothing.
  void generate_marshal(const std::string& name, const Signature& sig);

  const NameRegistry& marshallers() const { return marshallers_; }

 private:
  void warn_unknown_type(const TypeRecord& unknown);
  void put_comment_line(const Signature& sig);
  void put_alias(const Signature& sig);
  // "#define NAME\tTARGET\n": one marshaller name standing for another.
  void put_define(std::string_view name, std::string_view target);
  // The standard marshaller's name for `signame`, in a buffer that the next call reuses.
  std::string_view standard_name(std::string_view signame);

  Settings settings_;
  Writer& out_;
  NameRegistry marshallers_;
  std::string_view input_name_;
  std::string ploc_open_;  // " (NAME:" of comment lines, NAME made safe once per input
  // Reused from line to line, so a line in the steady state allocates nothing. Both start with
  // the prefix and "_", which stay while each line writes RET__ARG1_ARG2 after them.
  std::string marshaller_name_;  // from the signature names
  std::string alias_name_;       // from the keywords as written
  std::string standard_name_;
};
