// The recursive printer that draws a type and everything derived from it as an ASCII tree.
#include "yobject/typetree/tree_printer.h"

#include <cstring>
#include <memory>

#include "platform/output.h"

namespace {

constexpr std::string_view kVerticalBar = "|";
constexpr std::string_view kPlus = "+";
constexpr std::string_view kBackquote = "`";
constexpr std::string_view kSpace = " ";
constexpr std::string_view kKeyFill = "_";

std::string_view branch_glyph(const RenderSettings& settings, YType type, YType sibling) {
  if (sibling != 0) return kPlus;
  return type == settings.root ? kSpace : kBackquote;
}

// A short name is filled to one column past the increment, where its children's branches stand.
void write_key_fill(const RenderSettings& settings, std::string_view name) {
  for (std::size_t column = name.size(); column <= settings.indent_inc.size(); ++column)
    settings.out.append(kKeyFill);
}

void write_spacer_lines(const RenderSettings& settings, std::string_view indent) {
  // A failed output drops every line, so a huge spacing must not keep the loop going.
  Writer& out = settings.out;
  for (std::uint32_t line = 0; line < settings.spacing && !out.failed(); ++line) {
    out.append(indent);
    out.append(kVerticalBar);
    out.append("\n");
  }
}

void write_node_lines(const RenderSettings& settings, YType type, YType sibling,
                      std::string_view indent) {
  // The root never gets spacer lines.
  if (type != settings.root) write_spacer_lines(settings, indent);
  std::string_view name = y_type_name(type);
  settings.out.append(indent);
  settings.out.append(branch_glyph(settings, type, sibling));
  settings.out.append(name);
  write_key_fill(settings, name);
  settings.out.append("\n");
}

}  // namespace

void show_nodes(const RenderSettings& settings, YType type, YType sibling,
                std::string_view indent) {
  if (type == 0 || settings.out.failed()) return;
  std::unique_ptr<YType[]> children = y_type_children(type);
  write_node_lines(settings, type, sibling, indent);
  if (!children || !settings.recursion) return;
  // The column below this node continues a vertical line exactly when a later sibling follows.
  std::string new_indent(indent);
  new_indent += sibling != 0 ? kVerticalBar : kSpace;
  new_indent += settings.indent_inc;
  for (const YType* child = children.get(); *child != 0; ++child)
    show_nodes(settings, child[0], child[1], new_indent);
}
