// Test fixture for the units that write generated text: a generator over a string, the log too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/output.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/records_fixture.h"
#include "yobject/sigweave/settings.h"
#include "yobject/sigweave/signature.h"

// Each test sets `settings` as a run's command line would, then uses generator(), which is made
// from them on first use.
class GeneratorTest : public ::testing::Test {
 protected:
  // Starts over, as for a new run: initial settings, no generator yet, nothing written.
  void restart() {
    generator_.reset();
    settings = Settings();
    out_.flush();
    out_text_.clear();
  }

  // Starts over with the settings that a command line naming these options gives.
  void restart_with(const char* prefix, bool std_includes, bool header, bool body) {
    restart();
    settings.marshaller_prefix = prefix;
    settings.std_includes = std_includes;
    settings.gen_cheader = header;
    settings.gen_cbody = body;
  }

  Generator& generator() {
    if (!generator_) generator_.emplace(settings, out_);
    return *generator_;
  }

  // Everything the generator has written so far.
  const std::string& output() {
    out_.flush();
    return out_text_;
  }
  // Every log line so far.
  const std::string& log() const { return log_text_; }

  Settings settings;

 private:
  std::string out_text_;
  std::string log_text_;
  Writer out_ = Writer::to_string(&out_text_);
  Writer log_writer_ = Writer::to_string(&log_text_);
  ScopedLogTarget log_target_{log_writer_};
  std::optional<Generator> generator_;
};
