// Test fixture for the units that write generated text: fout and the log go to strings.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/output.h"
#include "yobject/sigweave/config.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/std_marshallers.h"

// Each test starts from the initial configuration with an empty registry.
class GeneratorTest : public ::testing::Test {
 protected:
  GeneratorTest() { restart(); }
  ~GeneratorTest() override { reset_config(); }

  // Starts over, as for a new run: initial configuration, empty registry, nothing written yet.
  void restart() {
    reset_config();
    out_.flush();
    out_text_.clear();
    fout = &out_;
  }

  // Everything written to fout so far.
  const std::string& output() {
    out_.flush();
    return out_text_;
  }
  // Every log line so far.
  const std::string& log() const { return log_text_; }

  // What the driver puts into the registry when standard marshallers are on.
  static void seed_standard_names() {
    marshallers.insert(yobject_marshallers.begin(), yobject_marshallers.end());
  }

  // A record as the reader leaves it for the line RET:ARG1,ARG2... read at `ploc`.
  static Signature parsed(const char* ploc, const char* ret,
                          std::vector<const char*> args) {
    Signature sig;
    sig.ploc = ploc;
    sig.rarg = new_out_arg(ret);
    for (const char* keyword : args) sig.args.push_back(new_in_arg(keyword));
    return sig;
  }

 private:
  std::string out_text_;
  std::string log_text_;
  Writer out_ = Writer::to_string(&out_text_);
  Writer log_writer_ = Writer::to_string(&log_text_);
  ScopedLogTarget log_target_{log_writer_};
};
