// The signature list that the compile tests build, and the C program that checks its marshallers.
#include "tests/compile/marshal_driver.h"

#include <stdexcept>
#include <string_view>

#include "yobject/sigweave/std_marshallers.h"
#include "yobject/sigweave/type_tables.h"

namespace {

// How the driver stores and recognises a value of each kind that carries one: the type tag, the
// member of the first data word, and an expression of a seed (written @), distinct per seed.
struct ValueKind {
  // Matched against the sig_name of a table row, not the keyword a line was written with, so a row
  // can be found from an alias such as BOOL.
  const char* sig_name;
  const char* tag;
  // Pasted after ".data[0]." both when a parameter is filled in and when the stored return value
  // is read back.
  const char* member;
  // Holds exactly one @, because value_expr replaces just the first. The outer parentheses let a
  // cast placed in front apply to the whole expression.
  const char* value_format;
};

// The ranges are chosen so that passing a value through the wrong type tends to change it. BOOLEAN
// stays above 1, UCHAR is 151 to 200 and so beyond a signed char, UINT and ULONG exceed the
// largest 32-bit signed number, and INT64 and UINT64 need more than 32 bits. CHAR stays within 1
// to 120. The pointer kinds index y_test_pool, whose 64 * 256 bytes cover the seeds of 256 lines.
constexpr ValueKind kValueKinds[] = {
    {"BOOLEAN", "Y_TYPE_BOOLEAN", "v_int", "(@ + 2)"},
    {"CHAR", "Y_TYPE_CHAR", "v_int", "(@ % 120 + 1)"},
    {"UCHAR", "Y_TYPE_UCHAR", "v_uint", "(200 - @ % 50)"},
    {"INT", "Y_TYPE_INT", "v_int", "(-3 * @ - 1)"},
    {"UINT", "Y_TYPE_UINT", "v_uint", "(3000000000u + @u)"},
    {"LONG", "Y_TYPE_LONG", "v_long", "(-100000L - @L)"},
    {"ULONG", "Y_TYPE_ULONG", "v_ulong", "(4000000000UL + @UL)"},
    {"INT64", "Y_TYPE_INT64", "v_int64", "(-((yint64) 1 << 40) - @)"},
    {"UINT64", "Y_TYPE_UINT64", "v_uint64", "(((yuint64) 1 << 63) + @)"},
    {"ENUM", "Y_TYPE_ENUM", "v_int", "(@ + 7)"},
    {"FLAGS", "Y_TYPE_FLAGS", "v_uint", "(0x10000u + @u)"},
    {"FLOAT", "Y_TYPE_FLOAT", "v_float", "((yfloat) @ + 0.25f)"},
    {"DOUBLE", "Y_TYPE_DOUBLE", "v_double", "(-(ydouble) @ - 0.375)"},
    {"STRING", "Y_TYPE_STRING", "v_pointer", "(y_test_pool + @)"},
    {"PARAM", "Y_TYPE_PARAM", "v_pointer", "(y_test_pool + @)"},
    {"BOXED", "Y_TYPE_BOXED", "v_pointer", "(y_test_pool + @)"},
    {"POINTER", "Y_TYPE_POINTER", "v_pointer", "(y_test_pool + @)"},
    {"OBJECT", "Y_TYPE_OBJECT", "v_pointer", "(y_test_pool + @)"},
};

// Seeds are line * kSeedsPerLine + position; the return value takes the last one of its line.
constexpr int kSeedsPerLine = 64;

// Throws rather than skips, so a table row that gains a getter or setter without an entry here
// stops the driver from being built. The reference points into a static array, which is why
// ValueArg may keep its address.
const ValueKind& value_kind(std::string_view sig_name) {
  for (const ValueKind& kind : kValueKinds) {
    if (kind.sig_name == sig_name) return kind;
  }
  throw std::logic_error("no value kind for " + std::string(sig_name));
}

// Seed 65 turns the UINT format into "(3000000000u + 65u)". The code that stores a value and the
// code that checks it must both call this with the same seed, as nothing else ties the two sides
// together.
std::string value_expr(const ValueKind& kind, int seed) {
  std::string text = kind.value_format;
  text.replace(text.find('@'), 1, std::to_string(seed));
  return text;
}

// Needs a keyword that find_type knows; an unknown one is an error in the list itself and throws.
const TypeRow& row_of(const std::string& keyword) {
  if (const TypeRow* row = find_type(keyword)) return *row;
  throw std::logic_error("no row for " + keyword);
}

constexpr std::size_t kTypeRows = std::size(kTypes);

// One argument of a line that carries a value, numbered from 1 as the marshaller numbers it.
struct ValueArg {
  // Also the index into params, since params[0] is the instance.
  int number;
  std::string ctype;
  const ValueKind* kind;
};

// Keywords whose row has no getter carry no value and are dropped. Numbers come from the size of
// the result so far, so a dropped keyword leaves no gap: the value after it takes the next number.
// The callback's parameters, the params array and the expected count all follow this numbering.
std::vector<ValueArg> value_args(const SignatureLine& line) {
  std::vector<ValueArg> result;
  for (const std::string& keyword : line.args) {
    const TypeRow& row = row_of(keyword);
    if (row.getter.empty()) continue;
    result.push_back({static_cast<int>(result.size()) + 1, std::string(row.in_ctype),
                      &value_kind(row.sig_name)});
  }
  return result;
}

std::string callback_source(int index, const SignatureLine& line) {
  const TypeRow& ret = row_of(line.ret);
  std::string i = std::to_string(index);
  std::string text = "static " + std::string(ret.out_ctype) + " cb_" + i + " (ypointer data1";
  for (const ValueArg& arg : value_args(line))
    text += ", " + arg.ctype + " arg_" + std::to_string(arg.number);
  text += ", ypointer data2)\n{\n  y_test_calls++;\n";
  text += "  y_test_expect (data1 == y_test_expected_data1, " + i + ", \"data1\");\n";
  text += "  y_test_expect (data2 == y_test_expected_data2, " + i + ", \"data2\");\n";
  for (const ValueArg& arg : value_args(line)) {
    std::string n = std::to_string(arg.number);
    // The expected value is cast to the argument's own C type, so both sides of the comparison
    // have had the same conversion.
    text += "  y_test_expect (arg_" + n + " == (" + arg.ctype + ") " +
            value_expr(*arg.kind, index * kSeedsPerLine + arg.number) + ", " + i + ", \"arg_" + n +
            "\");\n";
  }
  if (!ret.setter.empty()) {
    text += "  return (" + std::string(ret.out_ctype) + ") " +
            value_expr(value_kind(ret.sig_name), index * kSeedsPerLine + kSeedsPerLine - 1) + ";\n";
  }
  return text + "}\n\n";
}

// Emits run_<index>, which fills the parameters once and then calls the marshaller four times
// properly, twice with a wrong count and, if it returns a value, once without a place to store it.
// It names cb_<index>, so callback_source's text must come first in the program.
std::string run_source(const std::string& prefix, int index, const SignatureLine& line) {
  const TypeRow& ret = row_of(line.ret);
  std::string i = std::to_string(index);
  std::vector<ValueArg> args = value_args(line);
  // One more than the arguments that carry a value, for the instance in params[0].
  std::string n_values = std::to_string(args.size() + 1);
  // A line that returns nothing still passes a real ret, tagged invalid; y_test_end_call then
  // expects that no value was stored in it.
  std::string ret_tag = !ret.setter.empty() ? value_kind(ret.sig_name).tag : "Y_TYPE_INVALID";
  std::string marshal = spelled_name(prefix, line);
  std::string text = "static void run_" + i + " (void)\n{\n";
  text += "  YValue params[" + n_values + "];\n  YValue ret;\n  int order, with_data, wrong;\n";
  // Non-zero filler makes a read of an unset member or data word give a wrong value instead of a
  // plausible 0.
  text += "  memset (params, 0xA5, sizeof params);\n";
  text += "  params[0].y_type = Y_TYPE_OBJECT;\n";
  text += "  params[0].data[0].v_pointer = &y_test_instance;\n";
  for (const ValueArg& arg : args) {
    std::string p = "  params[" + std::to_string(arg.number) + "]";
    text += p + ".y_type = " + arg.kind->tag + ";\n";
    text += p + ".data[0]." + arg.kind->member + " = " +
            value_expr(*arg.kind, index * kSeedsPerLine + arg.number) + ";\n";
  }
  text +=
      "  for (order = 0; order < 2; order++)\n    for (with_data = 0; with_data < 2; "
      "with_data++)\n      {\n";
  // With marshal data the closure holds the wrong callback and the right one goes in as the last
  // argument, so a marshaller that ignores marshal data is caught by y_test_wrong_calls. Without
  // it, the closure's own callback must run.
  text +=
      "        YCClosure cc;\n        y_test_closure (&cc, order, with_data ? (ypointer) "
      "y_test_wrong_callback : (ypointer) cb_" +
      i + ");\n";
  // Clears the counters and notes the failed checks so far, so it has to come right before each
  // call that is to be judged.
  text += "        y_test_begin_call (&ret, " + ret_tag + ");\n";
  text += "        " + marshal + " (&cc.closure, &ret, " + n_values +
          ", params, NULL, with_data ? (ypointer) cb_" + i + " : NULL);\n";
  text += "        y_test_end_call (" + i + ", " + (!ret.setter.empty() ? "1" : "0") + ");\n";
  // Reads the member directly, which also catches a value stored through the wrong setter. The
  // expression is the one the callback returned, with the same seed.
  if (!ret.setter.empty()) {
    const ValueKind& kind = value_kind(ret.sig_name);
    text += std::string("        y_test_expect (ret.data[0].") + kind.member + " == (" +
            std::string(ret.out_ctype) + ") " +
            value_expr(kind, index * kSeedsPerLine + kSeedsPerLine - 1) + ", " + i +
            ", \"stored return value\");\n";
  }
  text += "      }\n";
  // Steps from -1 to 1, skipping the right count. A line with two values has n_values 3 and is
  // tried with 2 and 4; each must give one failed check, no callback and no stored value.
  text += "  for (wrong = -1; wrong <= 1; wrong += 2)\n    {\n";
  text += "      YCClosure cc;\n      y_test_closure (&cc, 0, (ypointer) cb_" + i + ");\n";
  text += "      y_test_begin_call (&ret, " + ret_tag + ");\n";
  text +=
      "      " + marshal + " (&cc.closure, &ret, " + n_values + " + wrong, params, NULL, NULL);\n";
  text += "      y_test_expect_refused (" + i + ", \"a wrong n_param_values\");\n    }\n";
  // Only a line that returns a value is called with NULL here. ret is still prepared, because that
  // call resets the counters that the refusal is judged by.
  if (!ret.setter.empty()) {
    text += "  {\n    YCClosure cc;\n    y_test_closure (&cc, 0, (ypointer) cb_" + i + ");\n";
    text += "    y_test_begin_call (&ret, " + ret_tag + ");\n";
    text += "    " + marshal + " (&cc.closure, NULL, " + n_values + ", params, NULL, NULL);\n";
    text += "    y_test_expect_refused (" + i + ", \"a null return_value\");\n  }\n";
  }
  return text + "}\n\n";
}

// The part of the driver that is the same for every list.
constexpr const char* kDriverPrelude =
    R"(/* Calls every marshaller of the list and checks what its callback receives. */
#include <stdio.h>
#include <string.h>

#include "marshal.h"

static char y_test_pool[64 * 256];
static int y_test_instance, y_test_closure_data;
static ypointer y_test_expected_data1, y_test_expected_data2;
static int y_test_calls, y_test_wrong_calls, y_test_failures, y_test_checks_before;

static void y_test_expect (int ok, int line, const char *what)
{
  if (ok)
    return;
  y_test_failures++;
  printf ("line %d: %s is wrong\n", line, what);
}

static void y_test_wrong_callback (void)
{
  y_test_wrong_calls++;
}

static void y_test_closure (YCClosure *cc, int swap, ypointer callback)
{
  cc->closure.derivative_flag = swap;
  cc->closure.data = &y_test_closure_data;
  cc->callback = callback;
  y_test_expected_data1 = swap ? (ypointer) &y_test_closure_data : (ypointer) &y_test_instance;
  y_test_expected_data2 = swap ? (ypointer) &y_test_instance : (ypointer) &y_test_closure_data;
}

static void y_test_begin_call (YValue *ret, YType type)
{
  memset (ret, 0xA5, sizeof *ret);
  ret->y_type = type;
  y_test_calls = y_test_wrong_calls = y_test_values_set = 0;
  y_test_checks_before = y_test_failed_checks;
}

static void y_test_end_call (int line, int returns_value)
{
  y_test_expect (y_test_calls == 1, line, "the number of callback calls");
  y_test_expect (y_test_wrong_calls == 0, line, "the choice of callback");
  y_test_expect (y_test_values_set == returns_value, line, "the number of stored values");
  y_test_expect (y_test_failed_checks == y_test_checks_before, line, "a failed check");
}

static void y_test_expect_refused (int line, const char *what)
{
  y_test_expect (y_test_calls == 0 && y_test_values_set == 0, line, what);
  y_test_expect (y_test_failed_checks == y_test_checks_before + 1, line, what);
}

)";

}  // namespace

// The offsets 7 and 14 wrap around the table, so each row's keyword is a return type once and
// stands once in each of the three argument positions.
std::vector<SignatureLine> covering_lines() {
  std::vector<std::string> keywords;
  for (const TypeRow& row : kTypes) keywords.push_back(std::string(row.keyword));
  std::vector<SignatureLine> lines;
  for (std::size_t i = 0; i < kTypeRows; ++i) {
    lines.push_back({std::string(kTypes[i].keyword),
                     {keywords[i], keywords[(i + 7) % kTypeRows], keywords[(i + 14) % kTypeRows]}});
  }
  // These lines add argument lists without values, aliases and a repeated signature. A repeat gets
  // its own callback and run function, since those are named by index and not by signature.
  lines.push_back({"VOID", {"VOID"}});
  lines.push_back({"NONE", {"NONE"}});
  lines.push_back({"BOOL", {"FLAGS"}});
  lines.push_back({"STRING", {"OBJECT", "POINTER"}});
  lines.push_back({"VOID", {"UINT", "POINTER"}});
  lines.push_back({"VOID", {"INT"}});
  lines.push_back({"VOID", {"INT"}});
  lines.push_back({"NONE", {"BOOL"}});
  lines.push_back({"DOUBLE", keywords});
  lines.push_back({"OBJECT", {keywords.rbegin(), keywords.rend()}});
  SignatureLine longest{"UINT64", {}};
  // Walks the table in steps of 5, starting at row 1 and wrapping round. Forty arguments stay
  // below the 63 at which a seed would meet that of the return value.
  for (std::size_t i = 0; i < 40; ++i) longest.args.push_back(keywords[(i * 5 + 1) % kTypeRows]);
  lines.push_back(longest);
  return lines;
}

// Takes names apart at underscores, so it relies on keywords holding none. After the prefix,
// "VOID__UINT_POINTER" splits at the double underscore into the return VOID and the arguments UINT
// and POINTER.
std::vector<SignatureLine> standard_lines() {
  const std::string prefix = "y_cclosure_marshal_";
  std::vector<SignatureLine> lines;
  for (const char* name : yobject_marshallers) {
    std::string rest = std::string(name).substr(prefix.size());
    std::size_t split = rest.find("__");
    SignatureLine line{rest.substr(0, split), {}};
    rest = rest.substr(split + 2);
    for (std::size_t end; (end = rest.find('_')) != std::string::npos; rest.erase(0, end + 1))
      line.args.push_back(rest.substr(0, end));
    // The last keyword has no underscore after it, so the loop leaves it in rest.
    line.args.push_back(rest);
    lines.push_back(line);
  }
  return lines;
}

// The first separator is a colon and later ones are commas, as in "VOID:UINT,POINTER". A line
// needs at least one argument to get its colon, so an empty list is written with the keyword VOID
// or NONE.
std::string list_text(const std::vector<SignatureLine>& lines) {
  std::string text;
  for (const SignatureLine& line : lines) {
    text += line.ret;
    char separator = ':';
    for (const std::string& arg : line.args) {
      text += separator + arg;
      separator = ',';
    }
    text += '\n';
  }
  return text;
}

// The return keyword's trailing underscore and the one before the first argument make the double
// underscore: prefix "abc" gives abc_VOID__UINT_POINTER. Aliases are not resolved, so a line
// written with BOOL is called by a name with BOOL.
std::string spelled_name(const std::string& prefix, const SignatureLine& line) {
  std::string name = prefix + "_" + line.ret + "_";
  for (const std::string& arg : line.args) name += "_" + arg;
  return name;
}

// Lines are numbered from 0 by their place in the list, and that number is what "line N" in the
// driver's messages refers to.
std::string driver_source(const std::string& prefix, const std::vector<SignatureLine>& lines) {
  std::string text = kDriverPrelude;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += callback_source(static_cast<int>(i), lines[i]);
    text += run_source(prefix, static_cast<int>(i), lines[i]);
  }
  text += "int main (void)\n{\n";
  for (std::size_t i = 0; i < lines.size(); ++i) text += "  run_" + std::to_string(i) + " ();\n";
  // Misuses add up over the whole run instead of being reset for each call, so they are checked
  // once at the end, under line -1 as they belong to no single signature.
  text += "  y_test_expect (y_test_misuses == 0, -1, \"the type of some value\");\n";
  text += "  printf (\"%d signatures, %d failures\\n\", " + std::to_string(lines.size()) +
          ", y_test_failures);\n";
  text += "  return y_test_failures != 0;\n}\n";
  return text;
}
