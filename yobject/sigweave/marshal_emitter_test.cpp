// Tests of the marshaller emitter: registry step, standard defines, prototypes and definitions.
#include "yobject/sigweave/generator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "yobject/sigweave/generator_fixture.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/type_tables.h"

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

// INT:BOOLEAN,VOID with the standard marshallers seeded: a new name of our own is written whole,
// although looking up its standard spelling came between.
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

// One row of the emitter table: the settings of the run, the keywords of one signature line, and
// the exact text that must come out. An empty `expected` is a check of its own: the call may write
// nothing.
struct EmitCase {
  const char* name;
  const char* prefix;
  bool std_includes;
  bool header;
  bool body;
  const char* ret;
  std::vector<const char*> args;
  // An owned string, because some rows join the prototype and the definition into one text that no
  // literal holds.
  std::string expected;
};

// Adds the completion step that the tests need between parsed() and the emitter: parsed() leaves
// each record with its keyword and a null row, while the signature name is read through the row.
class MarshalEmitterTest : public GeneratorTest {
 protected:
  // Completes the records of the line RET:ARGS, as processing does, and returns its signature
  // name.
  static std::string complete(Signature& sig) {
    // The row is stored before sig_name() is called, as that reads through the pointer. EXPECT_NE
    // records a failure but does not leave the function, so the keywords in the tests must be ones
    // that find_type knows.
    sig.rarg->row = find_type(sig.rarg->keyword);
    EXPECT_NE(sig.rarg->row, nullptr);
    // The underscore added here and the one put before each argument make two after the return
    // type and one between arguments: INT with BOOLEAN and VOID gives INT__BOOLEAN_VOID. The names
    // come from the rows, not from the keywords as read, which is how NONE:NONE can end as
    // VOID__VOID.
    std::string signame = std::string(sig.rarg->sig_name()) + "_";
    for (InArgument& iarg : sig.args) {
      iarg.row = find_type(iarg.keyword);
      EXPECT_NE(iarg.row, nullptr);
      signame += "_" + std::string(iarg.sig_name());
    }
    return signame;
  }
};

// Each row runs the emitter once under its own settings and checks four things: the text, that the
// name is registered, how far the registry grew, and that nothing was logged. The growth is judged
// against the registry as it stood just before the call, so rows with and without seeded names
// share the same checks.
TEST_F(MarshalEmitterTest, WritesEachNewMarshallerForTheChosenOutputs) {
  // With standard marshallers in use, VOID:INT under the user's prefix needs no code of its own: a
  // define, with a tab between the names, maps it to the standard one.
  const std::string kStdDefine =
      "#define y_cclosure_user_marshal_VOID__INT\ty_cclosure_marshal_VOID__INT\n";
  // The rows pair settings with names to cover each outcome. A define belongs to the header
  // output, so the standard marshaller with only the body chosen expects no text, and with both
  // chosen expects the define alone. Under the standard prefix, VOID__INT is already registered
  // and writes nothing, whereas BOOLEAN__FLAGS is new: its define has the same name on both sides,
  // and neither prototype nor definition follows although both outputs are on.
  const EmitCase kCases[] = {
      {"own marshaller, header",
       "y_cclosure_user_marshal",
       false,
       true,
       false,
       "VOID",
       {"INT"},
       kVoidIntPrototype},
      {"own marshaller, body",
       "y_cclosure_user_marshal",
       false,
       false,
       true,
       "VOID",
       {"INT"},
       kVoidIntDefinition},
      {"own marshaller, both",
       "y_cclosure_user_marshal",
       false,
       true,
       true,
       "VOID",
       {"INT"},
       std::string(kVoidIntPrototype) + kVoidIntDefinition},
      {"aliases resolve first",
       "y_cclosure_user_marshal",
       false,
       false,
       true,
       "NONE",
       {"NONE"},
       kVoidVoidDefinition},
      {"standard marshaller, header",
       "y_cclosure_user_marshal",
       true,
       true,
       false,
       "VOID",
       {"INT"},
       kStdDefine},
      {"standard marshaller, body",
       "y_cclosure_user_marshal",
       true,
       false,
       true,
       "VOID",
       {"INT"},
       ""},
      {"standard marshaller, both",
       "y_cclosure_user_marshal",
       true,
       true,
       true,
       "VOID",
       {"INT"},
       kStdDefine},
      {"standard marshallers seeded, a name of our own",
       "y_cclosure_user_marshal",
       true,
       true,
       false,
       "INT",
       {"BOOLEAN", "VOID"},
       kIntBooleanVoidPrototype},
      {"neither output", "y_cclosure_user_marshal", false, false, false, "VOID", {"INT"}, ""},
      {"two-byte prefix", "\xc3\xbc", false, true, false, "VOID", {"INT"}, kTwoBytePrefixPrototype},
      {"prefix with a newline",
       "a\nb",
       false,
       true,
       false,
       "VOID",
       {"INT"},
       kNewlinePrefixPrototype},
      {"standard prefix, new name defines itself",
       "y_cclosure_marshal",
       true,
       true,
       true,
       "BOOLEAN",
       {"FLAGS"},
       "#define y_cclosure_marshal_BOOLEAN__FLAGS\ty_cclosure_marshal_BOOLEAN__FLAGS\n"},
      {"standard prefix, seeded name", "y_cclosure_marshal", true, true, true, "VOID", {"INT"}, ""},
  };
  for (const EmitCase& row : kCases) {
    SCOPED_TRACE(row.name);
    // The run is set up before the registry is looked at, since std_includes decides whether the
    // standard names are in it from the start.
    restart_with(row.prefix, row.std_includes, row.header, row.body);
    Signature sig = parsed(1, row.ret, row.args);
    std::string signame = complete(sig);
    // Held by reference, so that the checks after the call see the names that the call added.
    const NameRegistry& marshallers = generator().marshallers();
    std::string name = std::string(row.prefix) + "_" + signame;
    // Size and presence are taken before the call, because afterwards the name is there either
    // way. The row with neither output expects growth by one although it writes no text; the row
    // with a seeded name expects none.
    std::size_t registered = marshallers.size();
    bool was_new = !marshallers.contains(name);

    generator().generate_marshal(name, sig);
    // The whole text is compared, so column positions and the order of prototype before definition
    // count too.
    EXPECT_EQ(output(), row.expected);
    EXPECT_TRUE(marshallers.contains(name));
    EXPECT_EQ(marshallers.size(), registered + (was_new ? 1 : 0));
    // This holds for the prefixes that are no C identifiers as well: the emitter writes "a\nb" as
    // it stands, without a message.
    EXPECT_EQ(log(), "");
  }
}

TEST_F(MarshalEmitterTest, ARegisteredNameWritesNothing) {
  // Without the standard marshallers VOID__INT gets a prototype and a definition of its own, and
  // no seeded names add to the count of one expected at the end.
  settings.std_includes = false;
  settings.gen_cheader = settings.gen_cbody = true;
  Signature first = parsed(1, "VOID", {"INT"});
  Signature again = parsed(2, "VOID", {"INT"});
  std::string name = settings.marshaller_prefix + "_" + complete(first);
  // The returned name is dropped, as it equals the first one; the call is made for the rows it
  // fills in.
  complete(again);
  generator().generate_marshal(name, first);
  generator().generate_marshal(name, again);
  EXPECT_EQ(output(), std::string(kVoidIntPrototype) + kVoidIntDefinition);
  EXPECT_EQ(generator().marshallers().size(), 1u);
}

}  // namespace
