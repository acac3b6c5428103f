// Process-wide settings of a sigweave run and the registry of marshaller names.
#include "yobject/sigweave/config.h"

Writer* fout = nullptr;
std::string marshaller_prefix = "y_cclosure_user_marshal";
std::unordered_set<std::string> marshallers;
bool gen_cheader = false;
bool gen_cbody = false;
bool skip_ploc = false;
bool std_includes = true;

void reset_config() {
  fout = nullptr;
  marshaller_prefix = "y_cclosure_user_marshal";
  marshallers.clear();
  gen_cheader = false;
  gen_cbody = false;
  skip_ploc = false;
  std_includes = true;
}
