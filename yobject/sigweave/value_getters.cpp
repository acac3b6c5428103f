// The block of value peek macros that opens body output, written from the type table.
#include <cstddef>
#include <string_view>

#include "platform/output.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/type_tables.h"

namespace {

// Every replacement text starts in column 42.
constexpr std::size_t kReplacementColumn = 42;

// One "#define GETTER(v)  REPLACEMENT" line for each row that defines a peek macro; `expansion`
// picks which of its two replacement texts.
void put_defines(Writer& out, std::string_view TypeRow::*expansion) {
  for (const TypeRow& row : kTypes) {
    if ((row.*expansion).empty()) continue;
    out.append("#define ");
    out.append(row.getter);
    out.append("(v)");
    out.append_spaces(kReplacementColumn - 1 - out.column());
    out.append(row.*expansion);
    out.append("\n");
  }
}

}  // namespace

void Generator::put_marshal_value_getters() {
  out_.append("\n#ifdef Y_ENABLE_DEBUG\n");
  put_defines(out_, &TypeRow::debug_peek);
  out_.append(
      "#else /* !Y_ENABLE_DEBUG */\n"
      "/* WARNING: This code accesses YValues directly, which is UNSUPPORTED API.\n"
      " *          Do not access YValues directly in your code. Instead, use the\n"
      " *          y_value_get_*() functions\n"
      " */\n");
  put_defines(out_, &TypeRow::direct_peek);
  out_.append("#endif /* !Y_ENABLE_DEBUG */\n\n");
}
