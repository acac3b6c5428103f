// Column helpers of the marshaller emitter: a type padded to its column, and runs of spaces.
#include "yobject/sigweave/columns.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "yobject/sigweave/precondition.h"

namespace {

constexpr std::size_t kPadWidth = 12;

// Both storages live for the whole process. Assigning a text that fits a storage's capacity reuses
// it, so the steady state allocates nothing; only a longer text than ever before grows it.
std::string pad_buffer;
std::string indent_buffer;

}  // namespace

const char* pad(const char* string) {
  sigweave_return_val_if_fail(string != NULL, nullptr);
  std::size_t length = std::strlen(string);
  pad_buffer.assign(string, length);
  if (length < kPadWidth) {
    pad_buffer.append(kPadWidth - length, ' ');
    return pad_buffer.c_str();
  }
  pad_buffer.push_back(' ');
  y_log("Sigweave", Y_LOG_LEVEL_WARNING, "overfull string (%u bytes) for padspace",
        static_cast<unsigned>(length));
  return pad_buffer.c_str();
}

const char* indent(unsigned n_spaces) {
  indent_buffer.assign(n_spaces, ' ');
  return indent_buffer.c_str();
}
