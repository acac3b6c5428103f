// The recursive printer that draws a type and everything derived from it as an ASCII tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/type_registry.h"

class Writer;

// How show_nodes draws: filled in by the driver, only read by the printer.
struct RenderSettings {
  Writer& out;                   // receives every line of the tree
  std::string indent_inc = " ";  // added below each level; its length also sets the key fill
  std::uint32_t spacing = 1;     // spacer lines above every node but the root
  // Drawn without spacer lines and with a blank branch. With none, every top-level node is an
  // ordinary one, with its spacer lines and a backquote.
  std::optional<YType> root = std::nullopt;
  bool recursion = true;  // whether show_nodes descends below its node
};

// Writes `type` and, while `settings.recursion` is on, every type below it; type 0 writes
// nothing. `sibling` is the next type at the same level or 0 for the last one; `indent` begins
// every line of this node and is only read during the call. Once `settings.out` has failed, the
// walk stops: nothing more would reach it.
void show_nodes(const RenderSettings& settings, YType type, YType sibling, std::string_view indent);
