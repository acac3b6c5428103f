// The marshallers that the object library already provides.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::string_view std_marshaller_prefix = "y_cclosure_marshal";

// Full names of the library's standard marshallers. BOOL__FLAGS is spelled with BOOL, so no
// signature, whose names are always canonical (BOOLEAN), ever maps onto it.
extern const std::array<const char*, 20> yobject_marshallers;
