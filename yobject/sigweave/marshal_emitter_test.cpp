// Tests of the marshaller emitter: comment lines, defines, prototypes and definitions.
#include "yobject/sigweave/marshal_emitter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/output.h"
#include "yobject/sigweave/records_fixture.h"
#include "yobject/sigweave/signature.h"

namespace {

// The prototype of VOID__INT under the default prefix; continuation lines start 47 spaces in.
constexpr const char* kVoidIntPrototype =
    R"(extern void y_cclosure_user_marshal_VOID__INT (YClosure     *closure,
                                               YValue       *return_value,
                                               yuint         n_param_values,
                                               const YValue *param_values,
                                               ypointer      invocation_hint,
                                               ypointer      marshal_data);
)";

// Its definition: head lines 35 spaces in, callback type 42, call 12.
constexpr const char* kVoidIntDefinition =
    R"(void
y_cclosure_user_marshal_VOID__INT (YClosure     *closure,
                                   YValue       *return_value,
                                   yuint         n_param_values,
                                   const YValue *param_values,
                                   ypointer      invocation_hint,
                                   ypointer      marshal_data)
{
  typedef void (*YMarshalFunc_VOID__INT) (ypointer     data1,
                                          yint         arg_1,
                                          ypointer     data2);
  register YMarshalFunc_VOID__INT callback;
  register YCClosure *cc = (YCClosure*) closure;
  register ypointer data1, data2;

  y_return_if_fail (n_param_values == 2);

  if (Y_CCLOSURE_SWAP_DATA (closure))
    {
      data1 = closure->data;
      data2 = y_value_peek_pointer (param_values + 0);
    }
  else
    {
      data1 = y_value_peek_pointer (param_values + 0);
      data2 = closure->data;
    }
  callback = (YMarshalFunc_VOID__INT) (marshal_data ? marshal_data : cc->callback);

  callback (data1,
            y_marshal_value_peek_int (param_values + 1),
            data2);
}
)";

// VOID:VOID: only the data pointers, and a count check against 1.
constexpr const char* kVoidVoidDefinition =
    R"(void
y_cclosure_user_marshal_VOID__VOID (YClosure     *closure,
                                    YValue       *return_value,
                                    yuint         n_param_values,
                                    const YValue *param_values,
                                    ypointer      invocation_hint,
                                    ypointer      marshal_data)
{
  typedef void (*YMarshalFunc_VOID__VOID) (ypointer     data1,
                                           ypointer     data2);
  register YMarshalFunc_VOID__VOID callback;
  register YCClosure *cc = (YCClosure*) closure;
  register ypointer data1, data2;

  y_return_if_fail (n_param_values == 1);

  if (Y_CCLOSURE_SWAP_DATA (closure))
    {
      data1 = closure->data;
      data2 = y_value_peek_pointer (param_values + 0);
    }
  else
    {
      data1 = y_value_peek_pointer (param_values + 0);
      data2 = closure->data;
    }
  callback = (YMarshalFunc_VOID__VOID) (marshal_data ? marshal_data : cc->callback);

  callback (data1,
            data2);
}
)";

// INT:BOOLEAN,VOID: an argument that carries no value has no parameter.
constexpr const char* kIntBooleanVoidPrototype =
    R"(extern void y_cclosure_user_marshal_INT__BOOLEAN_VOID (YClosure     *closure,
                                                       YValue       *return_value,
                                                       yuint         n_param_values,
                                                       const YValue *param_values,
                                                       ypointer      invocation_hint,
                                                       ypointer      marshal_data);
)";

// "\xc3\xbc" is one character of two bytes; columns count bytes, so the lines start 26 in.
constexpr const char* kTwoBytePrefixPrototype =
    "extern void \xc3\xbc_VOID__INT (YClosure     *closure,\n"
    "                          YValue       *return_value,\n"
    "                          yuint         n_param_values,\n"
    "                          const YValue *param_values,\n"
    "                          ypointer      invocation_hint,\n"
    "                          ypointer      marshal_data);\n";

// A prefix may hold a newline: the continuation lines still start as many bytes in as the whole
// head has (27 here), not as many as follow the newline.
const std::string kNewlinePrefixPrototype =
    "extern void a\nb_VOID__INT (YClosure     *closure,\n" + std::string(27, ' ') +
    "YValue       *return_value,\n" + std::string(27, ' ') + "yuint         n_param_values,\n" +
    std::string(27, ' ') + "const YValue *param_values,\n" + std::string(27, ' ') +
    "ypointer      invocation_hint,\n" + std::string(27, ' ') + "ypointer      marshal_data);\n";

// What `print` writes.
std::string printed(const std::function<void(Writer&)>& print) {
  std::string text;
  Writer out = Writer::to_string(&text);
  print(out);
  out.flush();
  return text;
}

struct PrintCase {
  const char* name;
  std::string text;
  // An owned string, because some rows join the prototype and the definition into one text that no
  // literal holds.
  std::string expected;
};

TEST(MarshalEmitterTest, PrintsPrototypesAndDefinitions) {
  const Signature void_int = parsed(1, "VOID", {"INT"});
  const Signature none_none = parsed(1, "NONE", {"NONE"});
  const PrintCase kCases[] = {
      {"prototype",
       printed([](Writer& out) { put_prototype(out, "y_cclosure_user_marshal_VOID__INT"); }),
       kVoidIntPrototype},
      {"definition", printed([&](Writer& out) {
         put_definition(out, "y_cclosure_user_marshal_VOID__INT", "VOID__INT", void_int);
       }),
       kVoidIntDefinition},
      {"aliases print their rows' types", printed([&](Writer& out) {
         put_definition(out, "y_cclosure_user_marshal_VOID__VOID", "VOID__VOID", none_none);
       }),
       kVoidVoidDefinition},
      {"argument without a value", printed([](Writer& out) {
         put_prototype(out, "y_cclosure_user_marshal_INT__BOOLEAN_VOID");
       }),
       kIntBooleanVoidPrototype},
      {"two-byte prefix", printed([](Writer& out) { put_prototype(out, "\xc3\xbc_VOID__INT"); }),
       kTwoBytePrefixPrototype},
      {"name with a newline", printed([](Writer& out) { put_prototype(out, "a\nb_VOID__INT"); }),
       kNewlinePrefixPrototype},
      {"define", printed([](Writer& out) { put_define(out, "a_VOID__BOOL", "a_VOID__BOOLEAN"); }),
       "#define a_VOID__BOOL\ta_VOID__BOOLEAN\n"},
  };
  for (const PrintCase& row : kCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.text, row.expected);
  }
}

// The comment line spells every keyword as written, aliases too, and the place of the return
// keyword's line, not of a later argument's, unless it is left out.
TEST(MarshalEmitterTest, CommentLineSpellsTheKeywordsAsWritten) {
  Signature sig = parsed(4'294'967'297, "BOOL", {"INT", "NONE", "BOOLEAN"});
  sig.args.back().place.line = 4'294'967'299;
  EXPECT_EQ(printed([&](Writer& out) { put_comment_line(out, sig, "a* /b"); }),
            "\n/* BOOL:INT,NONE,BOOLEAN (a* /b:4294967297) */\n");
  EXPECT_EQ(printed([&](Writer& out) { put_comment_line(out, sig, std::nullopt); }),
            "\n/* BOOL:INT,NONE,BOOLEAN */\n");
}

}  // namespace
