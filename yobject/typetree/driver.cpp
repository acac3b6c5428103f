// One typetree run: start-up, the argument loop, and the trees it asks for.
#include "yobject/typetree/driver.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/log.h"
#include "platform/output.h"
#include "platform/type_registry.h"
#include "yobject/typetree/tree_printer.h"

namespace {

enum class Word { kSpacing, kIncrement, kIndent, kRoot, kNoRecursion, kFroots, kTree, kHelp };

struct WordRow {
  const char* text;
  Word word;
  bool takes_value;
};

// In the order in which an argument is tested.
constexpr WordRow kWords[] = {
    {"-s", Word::kSpacing, true},      {"-i", Word::kIncrement, true},
    {"-b", Word::kIndent, true},       {"-r", Word::kRoot, true},
    {"-n", Word::kNoRecursion, false}, {"froots", Word::kFroots, false},
    {"tree", Word::kTree, false},      {"-h", Word::kHelp, false},
    {"--help", Word::kHelp, false},
};

// Fixed text: it calls the program query whatever name it was started under.
constexpr std::string_view kUsage =
    "usage: query <qualifier> [-r <type>] [-{i|b} \"\"] [-s #] [-{h|x|y}]\n"
    "       -r       specifiy root type\n"
    "       -n       don't descend type tree\n"
    "       -h       guess what ;)\n"
    "       -b       specify indent string\n"
    "       -i       specify incremental indent string\n"
    "       -s       specify line spacing\n"
    "qualifiers:\n"
    "       froots   iterate over fundamental roots\n"
    "       tree     print type tree\n";

struct Request {
  bool gen_tree = false;
  bool gen_froots = false;
  const char* iindent = "";  // the argument string itself, never a copy
  RenderSettings render;
};

// The row that `arg` matches exactly, or null for an argument typetree does not accept.
const WordRow* find_word(const char* arg) {
  for (const WordRow& row : kWords) {
    if (std::strcmp(arg, row.text) == 0) return &row;
  }
  return nullptr;
}

// Reads `text` as atoi does (blanks, a sign, digits up to the first other character; no number
// gives 0). Returns false for a negative value or one that a 32-bit count cannot hold.
bool read_spacing(const char* text, std::uint32_t* value) {
  // The blanks atoi skips: the space and \t, \n, \v, \f, \r.
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  std::uint64_t number = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    number = number * 10 + static_cast<std::uint64_t>(*text - '0');
    if (number > UINT32_MAX) return false;
  }
  if (negative && number != 0) return false;
  *value = static_cast<std::uint32_t>(number);
  return true;
}

// Applies a value option; returns false when its value is refused.
bool apply_value(Word word, const std::string& value, Request& request) {
  switch (word) {
    case Word::kSpacing: return read_spacing(value.c_str(), &request.render.spacing);
    case Word::kIncrement:
      // Only the length counts.
      request.render.indent_inc.assign(value.size(), ' ');
      return true;
    case Word::kIndent: request.iindent = value.c_str(); return true;
    case Word::kRoot: request.render.root = y_type_from_name(value.c_str()); return true;
    default: return true;
  }
}

void apply_flag(Word word, Request& request) {
  if (word == Word::kNoRecursion) request.render.recursion = false;
  if (word == Word::kFroots) request.gen_froots = true;
  if (word == Word::kTree) request.gen_tree = true;
}

// The argument loop. Returns the exit status when an argument ends the run.
std::optional<int> read_args(const std::vector<std::string>& args, Request& request, Writer& err) {
  std::size_t i = 1;
  while (i < args.size()) {
    const WordRow* row = find_word(args[i].c_str());
    if (!row) return usage_error(err);
    if (row->word == Word::kHelp) return help(err);
    if (!row->takes_value) {
      apply_flag(row->word, request);
      i += 1;
      continue;
    }
    // A value option in last place has no value and changes nothing.
    if (i + 1 == args.size()) break;
    if (!apply_value(row->word, args[i + 1], request)) return usage_error(err);
    i += 2;
  }
  return std::nullopt;
}

void start_up() {
  y_log_make_warnings_fatal();
  y_type_init();
}

void print_trees(Request& request) {
  RenderSettings& render = request.render;
  if (request.gen_tree) show_nodes(render, *render.root, 0, request.iindent);
  if (!request.gen_froots) return;
  // Without a root, each fundamental type gets its spacer lines and a backquote.
  render.root = std::nullopt;
  for (YType id = 0; id < kFundamentalLimit; ++id) {
    if (y_type_name(id)) show_nodes(render, id, 0, request.iindent);
  }
}

int run_phases(const std::vector<std::string>& args, Writer& out, Writer& err) {
  start_up();
  Request request{.render = {.out = out, .root = Y_TYPE_OBJECT}};
  if (std::optional<int> status = read_args(args, request, err)) return *status;
  if (!request.gen_tree && !request.gen_froots) return usage_error(err);
  print_trees(request);
  if (!out.flush()) {
    y_write_error_line(err, "typetree", "failed to write output", std::strerror(out.error()));
    return 1;
  }
  return 0;
}

}  // namespace

int help(Writer& err) {
  err.append(kUsage);
  return err.flush() ? 0 : 1;
}

int usage_error(Writer& err) {
  help(err);
  return 1;
}

int run(const std::vector<std::string>& args, Writer& out, Writer& err) {
  // Messages of the run go to `err`, and the fatal levels it sets end with the run.
  ScopedLogTarget log_target(err);
  int status = run_phases(args, out, err);
  // A message that did not reach standard error in full fails the run.
  if (!err.flush()) status = 1;
  return status;
}
