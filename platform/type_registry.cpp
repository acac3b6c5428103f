// The registry of types that typetree prints: ids, names and the parent-child hierarchy.
#include "platform/type_registry.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace {

constexpr const char* kDomain = "YObject";

// Fundamental ids are 4, 8, ... 252 in registration order; derived ids count up from the limit.
constexpr YType kFundamentalStep = 4;
constexpr std::size_t kMaxFundamentals = kFundamentalLimit / kFundamentalStep - 1;

// The fundamental types of the system in registration order; YObject, the 20th, gets id 80.
constexpr std::string_view kFundamentalTypes[] = {
    "yvoid",   "YInterface", "yboolean", "ychar",   "yuchar",   "yint",   "yuint",
    "ylong",   "yulong",     "yint64",   "yuint64", "YEnum",    "YFlags", "yfloat",
    "ydouble", "ystring",    "YParam",   "YBoxed",  "ypointer", "YObject"};

struct DerivedType {
  std::string_view name;
  std::string_view parent;
};

// The derived types of the system, in registration order: every parent before its children.
constexpr DerivedType kDerivedTypes[] = {
    {"YTypePlugin", "YInterface"},
    {"YSignalFlags", "YFlags"},
    {"YConnectFlags", "YFlags"},
    {"YBindingFlags", "YFlags"},
    {"YParamBoolean", "YParam"},
    {"YParamChar", "YParam"},
    {"YParamUChar", "YParam"},
    {"YParamInt", "YParam"},
    {"YParamUInt", "YParam"},
    {"YParamLong", "YParam"},
    {"YParamULong", "YParam"},
    {"YParamInt64", "YParam"},
    {"YParamUInt64", "YParam"},
    {"YParamEnum", "YParam"},
    {"YParamFlags", "YParam"},
    {"YParamFloat", "YParam"},
    {"YParamDouble", "YParam"},
    {"YParamString", "YParam"},
    {"YParamParam", "YParam"},
    {"YParamBoxed", "YParam"},
    {"YParamPointer", "YParam"},
    {"YParamObject", "YParam"},
    {"YClosure", "YBoxed"},
    {"YValue", "YBoxed"},
    {"YValueArray", "YBoxed"},
    {"YStrv", "YBoxed"},
    {"YTypeModule", "YObject"},
    {"YPluginModule", "YTypeModule"},
    {"YScriptModule", "YPluginModule"},
    {"YInitiallyUnowned", "YObject"},
    {"YBinding", "YObject"},
    {"YSignalGroup", "YObject"},
};

struct TypeNode {
  std::string name;
  std::vector<YType> children;
};

// Logs why the type `name` is not registered; returns 0, the id of no type.
YType refuse(const std::string& name, const std::string& why) {
  y_log(kDomain, Y_LOG_LEVEL_CRITICAL, "cannot register type '%s': %s", name.c_str(), why.c_str());
  return 0;
}

}  // namespace

class TypeRegistry {
 public:
  bool initialised = false;

  // The node of `type`, or null when the id names no type.
  TypeNode* find(YType type) {
    if (type >= kFundamentalLimit) {
      YType index = type - kFundamentalLimit;
      return index < derived_.size() ? &derived_[index] : nullptr;
    }
    if (type == 0 || type % kFundamentalStep != 0) return nullptr;
    YType index = type / kFundamentalStep - 1;
    return index < fundamentals_.size() ? &fundamentals_[index] : nullptr;
  }

  YType lookup(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? 0 : it->second;
  }

  YType add(YType parent, std::string_view name);

 private:
  // Deques keep every node, and so every name handed out, in place as the registry grows.
  std::deque<TypeNode> fundamentals_;
  std::deque<TypeNode> derived_;
  std::map<std::string, YType, std::less<>> by_name_;
};

YType TypeRegistry::add(YType parent, std::string_view name) {
  if (name.empty()) {
    y_log(kDomain, Y_LOG_LEVEL_CRITICAL, "cannot register a type without a name");
    return 0;
  }
  std::string text(name);
  if (lookup(name) != 0) return refuse(text, "the name is taken");
  TypeNode* parent_node = parent == 0 ? nullptr : find(parent);
  if (parent != 0 && parent_node == nullptr)
    return refuse(text, "no type has id " + std::to_string(parent));
  if (parent == 0 && fundamentals_.size() == kMaxFundamentals)
    return refuse(text, "no fundamental id is left");
  std::deque<TypeNode>& nodes = parent == 0 ? fundamentals_ : derived_;
  nodes.push_back({text, {}});
  YType id = parent == 0 ? fundamentals_.size() * kFundamentalStep
                         : kFundamentalLimit + derived_.size() - 1;
  if (parent_node) parent_node->children.push_back(id);
  by_name_.emplace(std::move(text), id);
  return id;
}

namespace {

// The registry of a ScopedTypeRegistry while one lives, else the process's own.
TypeRegistry* current = nullptr;

TypeRegistry& registry() {
  static TypeRegistry process_registry;
  return current ? *current : process_registry;
}

}  // namespace

void y_type_init() {
  TypeRegistry& types = registry();
  if (types.initialised) return;
  types.initialised = true;
  for (std::string_view name : kFundamentalTypes) types.add(0, name);
  for (const DerivedType& type : kDerivedTypes) types.add(types.lookup(type.parent), type.name);
}

YType y_type_from_name(const char* name) { return name ? registry().lookup(name) : 0; }

const char* y_type_name(YType type) {
  TypeNode* node = registry().find(type);
  return node ? node->name.c_str() : nullptr;
}

std::unique_ptr<YType[]> y_type_children(YType type, unsigned* n_children) {
  TypeNode* node = registry().find(type);
  std::size_t count = node ? node->children.size() : 0;
  if (n_children) *n_children = static_cast<unsigned>(count);
  if (!node) return nullptr;
  // The array starts zeroed, so the entry after the last child is the terminator.
  auto ids = std::make_unique<YType[]>(count + 1);
  std::copy(node->children.begin(), node->children.end(), ids.get());
  return ids;
}

YType y_type_register(YType parent, const char* name) {
  return registry().add(parent, name ? std::string_view(name) : std::string_view());
}

ScopedTypeRegistry::ScopedTypeRegistry()
    : own_(std::make_unique<TypeRegistry>()), previous_(current) {
  current = own_.get();
}

ScopedTypeRegistry::~ScopedTypeRegistry() { current = previous_; }
