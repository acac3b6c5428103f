// Process-wide settings of a sigweave run and the registry of marshaller names.
#pragma once

#include <string>
#include <unordered_set>

class Writer;

// Where all generated text goes; bound by the driver before anything is written.
extern Writer* fout;
inline constexpr const char* std_marshaller_prefix = "y_cclosure_marshal";
extern std::string marshaller_prefix;
// Every marshaller and alias name written so far in this run, plus the seeded standard names.
extern std::unordered_set<std::string> marshallers;
extern bool gen_cheader;
extern bool gen_cbody;
extern bool skip_ploc;
extern bool std_includes;

// Puts every setting back to its initial value and empties the registry; fout becomes null.
void reset_config();
