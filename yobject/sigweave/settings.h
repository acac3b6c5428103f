// The settings of one sigweave run, as the command line gives them.
#pragma once

#include <string>

struct Settings {
  std::string marshaller_prefix = "y_cclosure_user_marshal";
  bool gen_cheader = false;
  bool gen_cbody = false;
  bool skip_ploc = false;
  bool std_includes = true;
  bool fatal_warnings = false;
};
