// One run's generator: it decides what each parsed line writes, and the emitter prints it.
#pragma once

#include <string>
#include <string_view>

#include "yobject/sigweave/name_registry.h"
#include "yobject/sigweave/settings.h"

class Writer;
struct Signature;

// The C names one line is written with.
struct SignatureNames {
  std::string signame;     // RET__ARG1_ARG2 from the signature names
  std::string marshaller;  // the prefix, "_" and signame
  std::string standard;    // the standard prefix, "_" and signame
  std::string alias;       // the prefix, "_" and RET__ARG1_ARG2 from the keywords as written
};

// Works out into `names` the names of `sig`, whose records must all name types, under `prefix`.
void name_signature(SignatureNames& names, std::string_view prefix, const Signature& sig);

// Writes everything a run generates to `out`, which must outlive it. With standard marshallers
// on, the registry starts with the standard names.
class Generator {
 public:
  Generator(Settings settings, Writer& out);

  // The frame around the text of the inputs.
  void write_prologue();
  void write_epilogue();
  // The lines processed from now on were read from the input named `input_name`, which their
  // comment lines and warnings give; the caller keeps the name until the next call.
  void begin_input(std::string_view input_name);
  // Writes the comment line of `sig`, its marshaller unless that was written before, and, with
  // header output, its alias unless that was written before. A keyword that names no type is
  // warned about and the line writes nothing.
  void process_signature(const Signature& sig);

  const NameRegistry& marshallers() const { return marshallers_; }

 private:
  void warn_unknown_type(const Signature& sig);
  // The header and body text of a new marshaller, a define of the standard one when `standard`.
  void generate_marshal(const Signature& sig, const SignatureNames& names, bool standard);

  Settings settings_;
  Writer& out_;
  NameRegistry marshallers_;
  NamePrefix own_prefix_;
  std::string_view input_name_;
  std::string comment_input_name_;  // input_name_ made safe inside a comment, once per input
  // Kept from line to line, so that a list of distinct signatures, each of them new, builds their
  // names without allocating.
  SignatureNames names_;
};
