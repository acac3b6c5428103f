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
};

// In the order in which an argument is tested; the first four take a value.
constexpr WordRow kWords[] = {
    {"-s", Word::kSpacing}, {"-i", Word::kIncrement},   {"-b", Word::kIndent},
    {"-r", Word::kRoot},    {"-n", Word::kNoRecursion}, {"froots", Word::kFroots},
    {"tree", Word::kTree},  {"-h", Word::kHelp},        {"--help", Word::kHelp},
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
  YType root = Y_TYPE_OBJECT;
  RenderSettings render;  // without a root: the tree's own is set when it is drawn
};

std::optional<Word> classify(const char* arg) {
  for (const WordRow& row : kWords) {
    if (std::strcmp(arg, row.text) == 0) return row.word;
  }
  return std::nullopt;
}

bool takes_value(Word word) {
  return word == Word::kSpacing || word == Word::kIncrement || word == Word::kIndent ||
         word == Word::kRoot;
}

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads `text` as atoi does (blanks, a sign, digits up to the first other character; no number
// gives 0). Returns false for a negative value or one that a 32-bit count cannot hold.
bool read_spacing(const char* text, std::uint32_t* value) {
  while (is_blank(*text)) ++text;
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
    case Word::kRoot: request.root = y_type_from_name(value.c_str()); return true;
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
    const char* arg = args[i].c_str();
    std::optional<Word> word = classify(arg);
    if (!word) return help(arg, err);
    if (*word == Word::kHelp) return help(nullptr, err);
    if (!takes_value(*word)) {
      apply_flag(*word, request);
      i += 1;
      continue;
    }
    // A value option in last place has no value and changes nothing.
    if (i + 1 == args.size()) break;
    if (!apply_value(*word, args[i + 1], request)) return help(args[i + 1].c_str(), err);
    i += 2;
  }
  return std::nullopt;
}

void start_up() {
  y_log_make_warnings_fatal();
  y_type_init();
}

void print_trees(const Request& request) {
  if (request.gen_tree) {
    RenderSettings tree = request.render;
    tree.root = request.root;
    show_nodes(tree, request.root, 0, request.iindent);
  }
  if (!request.gen_froots) return;
  // Without a root, each fundamental type gets its spacer lines and a backquote.
  for (YType id = 0; id < kFundamentalLimit; ++id) {
    if (y_type_name(id)) show_nodes(request.render, id, 0, request.iindent);
  }
}

int run_phases(const std::vector<std::string>& args, Writer& out, Writer& err) {
  start_up();
  Request request{.render = {.out = out}};
  if (std::optional<int> status = read_args(args, request, err)) return *status;
  if (!request.gen_tree && !request.gen_froots)
    return help(args.empty() ? "" : args.back().c_str(), err);
  print_trees(request);
  if (!out.flush()) {
    y_fprintf(err, "typetree: error: failed to write output: %s\n", std::strerror(out.error()));
    return 1;
  }
  return 0;
}

}  // namespace

int help(const char* arg, Writer& err) {
  err.append(kUsage);
  if (!err.flush()) return 1;
  return arg ? 1 : 0;
}

int run(const std::vector<std::string>& args, Writer& out, Writer& err) {
  // Messages of the run go to `err`, and the fatal levels it sets end with the run.
  ScopedLogTarget log_target(err);
  int status = run_phases(args, out, err);
  err.flush();
  return status;
}
