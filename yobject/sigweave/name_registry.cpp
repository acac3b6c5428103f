// The set of marshaller and alias names written in one run.
#include "yobject/sigweave/name_registry.h"

bool NameRegistry::insert(std::string_view name) {
  if (contains(name)) return false;
  names_.emplace(name);
  return true;
}
