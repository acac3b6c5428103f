// Shortens text taken from the input before it is quoted in a diagnostic.
#include "platform/excerpt.h"

std::string excerpt(std::string_view text) {
  if (text.size() <= kExcerptLimit) return std::string(text);
  std::string shortened(text.substr(0, kExcerptLimit));
  shortened += "...";
  return shortened;
}
