// The recursive printer that draws a type and everything derived from it as an ASCII tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/type_registry.h"

class Writer;

// The rendering settings. The driver sets them before the first call of show_nodes; the printer
// only reads them.
extern std::optional<std::string> indent_inc;  // the indent increment; must be set to render
extern std::uint32_t spacing;                  // spacer lines above every node but the root
extern Writer* f_out;                          // receives every line of the tree
extern YType root;                             // drawn without spacer lines and a blank branch
extern bool recursion;                         // whether show_nodes descends below its node

// Puts the five settings back to their values before any driver ran: no increment, spacing 1,
// no stream, root 0, recursion on.
void reset_render_settings();

// Writes `type` and, while `recursion` is on, every type below it to `f_out`; type 0 writes
// nothing. `sibling` is the next type at the same level or 0 for the last one; `indent` begins
// every line of this node and is only read during the call.
void show_nodes(YType type, YType sibling, const char* indent);
