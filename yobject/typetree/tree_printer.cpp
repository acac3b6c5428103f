// The recursive printer that draws a type and everything derived from it as an ASCII tree.
#include "yobject/typetree/tree_printer.h"

#include <cstring>
#include <memory>

#include "platform/output.h"

std::optional<std::string> indent_inc;
std::uint32_t spacing = 1;
Writer* f_out = nullptr;
YType root = 0;
bool recursion = true;

namespace {

constexpr const char* kVerticalBar = "|";
constexpr const char* kPlus = "+";
constexpr const char* kBackquote = "`";
constexpr const char* kSpace = " ";
constexpr const char* kKeyFill = "_";
constexpr const char* kEmpty = "";

const char* branch_glyph(YType type, YType sibling) {
  if (sibling != 0) return kPlus;
  return type == root ? kSpace : kBackquote;
}

// A short name is filled to one column past the increment, where its children's branches stand.
void write_key_fill(const char* name) {
  for (std::size_t column = std::strlen(name); column <= indent_inc->size(); ++column)
    f_out->puts(kKeyFill);
}

void write_node_lines(YType type, YType sibling, const char* indent) {
  // The root never gets spacer lines.
  if (type != root) {
    for (std::uint32_t line = 0; line < spacing; ++line)
      y_fprintf(*f_out, "%s%s\n", indent, kVerticalBar);
  }
  const char* name = y_type_name(type);
  y_fprintf(*f_out, "%s%s%s%s", indent, branch_glyph(type, sibling), kEmpty, name);
  write_key_fill(name);
  f_out->putc('\n');
}

}  // namespace

void reset_render_settings() {
  indent_inc.reset();
  spacing = 1;
  f_out = nullptr;
  root = 0;
  recursion = true;
}

void show_nodes(YType type, YType sibling, const char* indent) {
  if (type == 0) return;
  std::unique_ptr<YType[]> children = y_type_children(type);
  write_node_lines(type, sibling, indent);
  if (!children || !recursion) return;
  // The column below this node continues a vertical line exactly when a later sibling follows.
  const char* column = sibling != 0 ? kVerticalBar : kSpace;
  std::string new_indent = std::string(indent) + column + *indent_inc;
  for (const YType* child = children.get(); *child != 0; ++child)
    show_nodes(child[0], child[1], new_indent.c_str());
}
