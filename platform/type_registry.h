// The registry of types that typetree prints: ids, names and the parent-child hierarchy.
#pragma once

#include <memory>

// The id of a type; 0 names no type.
using YType = unsigned long;

// Every fundamental type has an id below this one, every derived type one from it on.
inline constexpr YType kFundamentalLimit = 256;

// The base object type, the top of the class hierarchy.
inline constexpr YType Y_TYPE_OBJECT = 80;

// Registers the fundamental types and the derived types of the system. Calls after the first
// (into the same registry) do nothing.
void y_type_init();

// The id of the registered type called `name`, or 0 when there is none.
YType y_type_from_name(const char* name);

// The name of the type `type`, or null when the id names no type. The text belongs to the
// registry and lives as long as it does.
const char* y_type_name(YType type);

// A new array of the ids of the direct children of `type` in registration order, ended by 0, or
// null when the id names no type. When `n_children` is not null it receives the number of children.
std::unique_ptr<YType[]> y_type_children(YType type, unsigned* n_children = nullptr);

// Registers a type called `name` below `parent`, or a new fundamental type when `parent` is 0,
// and returns its id. Returns 0 after a critical message when the name is empty or taken, the
// parent names no type, or no fundamental id is left.
YType y_type_register(YType parent, const char* name);

class TypeRegistry;

// For tests: for its lifetime the type functions work on a new, empty registry, in which
// y_type_init registers the system's types afresh; the previous registry returns at the end.
class ScopedTypeRegistry {
 public:
  ScopedTypeRegistry();
  ~ScopedTypeRegistry();
  ScopedTypeRegistry(const ScopedTypeRegistry&) = delete;
  ScopedTypeRegistry& operator=(const ScopedTypeRegistry&) = delete;

 private:
  std::unique_ptr<TypeRegistry> own_;
  TypeRegistry* previous_;
};
