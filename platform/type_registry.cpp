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

// Fundamental ids are 4, 8, ... 252 in registration order; derived ids count up from 256.
constexpr YType kFundamentalStep = 4;
constexpr YType kFirstDerived = 256;
constexpr std::size_t kMaxFundamentals = kFirstDerived / kFundamentalStep - 1;

struct BuiltinType {
  std::string_view name;
  std::string_view parent;  // empty for a fundamental type
};

// The types of the system, in registration order: every parent before its children.
constexpr BuiltinType kBuiltinTypes[] = {
    {"yvoid", ""},
    {"YInterface", ""},
    {"yboolean", ""},
    {"ychar", ""},
    {"yuchar", ""},
    {"yint", ""},
    {"yuint", ""},
    {"ylong", ""},
    {"yulong", ""},
    {"yint64", ""},
    {"yuint64", ""},
    {"YEnum", ""},
    {"YFlags", ""},
    {"yfloat", ""},
    {"ydouble", ""},
    {"ystring", ""},
    {"YParam", ""},
    {"YBoxed", ""},
    {"ypointer", ""},
    {"YObject", ""},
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

// The id that registration in table order gives the fundamental type `name`, or 0.
constexpr YType builtin_fundamental_id(std::string_view name) {
  YType id = 0;
  for (const BuiltinType& type : kBuiltinTypes) {
    if (!type.parent.empty()) continue;
    id += kFundamentalStep;
    if (type.name == name) return id;
  }
  return 0;
}

static_assert(builtin_fundamental_id("YObject") == Y_TYPE_OBJECT);

struct TypeNode {
  std::string name;
  std::vector<YType> children;
};

}  // namespace

class TypeRegistry {
 public:
  bool initialised = false;

  // The node of `type`, or null when the id names no type.
  TypeNode* find(YType type) {
    if (type >= kFirstDerived) {
      YType index = type - kFirstDerived;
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
  std::string text(name);
  if (name.empty()) {
    y_log(kDomain, Y_LOG_LEVEL_CRITICAL, "cannot register a type without a name");
    return 0;
  }
  if (lookup(name) != 0) {
    y_log(kDomain, Y_LOG_LEVEL_CRITICAL, "cannot register type '%s': the name is taken",
          text.c_str());
    return 0;
  }
  TypeNode* parent_node = parent == 0 ? nullptr : find(parent);
  if (parent != 0 && parent_node == nullptr) {
    y_log(kDomain, Y_LOG_LEVEL_CRITICAL, "cannot register type '%s': no type has id %lu",
          text.c_str(), parent);
    return 0;
  }
  if (parent == 0 && fundamentals_.size() == kMaxFundamentals) {
    y_log(kDomain, Y_LOG_LEVEL_CRITICAL, "cannot register type '%s': no fundamental id is left",
          text.c_str());
    return 0;
  }
  std::deque<TypeNode>& nodes = parent == 0 ? fundamentals_ : derived_;
  nodes.push_back({text, {}});
  YType id =
      parent == 0 ? fundamentals_.size() * kFundamentalStep : kFirstDerived + derived_.size() - 1;
  if (parent_node) parent_node->children.push_back(id);
  by_name_.emplace(std::move(text), id);
  return id;
}

namespace {

TypeRegistry& process_registry() {
  static TypeRegistry registry;
  return registry;
}

TypeRegistry* current = nullptr;

TypeRegistry& registry() { return current ? *current : process_registry(); }

}  // namespace

void y_type_init() {
  TypeRegistry& types = registry();
  if (types.initialised) return;
  types.initialised = true;
  for (const BuiltinType& type : kBuiltinTypes) {
    YType parent = type.parent.empty() ? 0 : types.lookup(type.parent);
    types.add(parent, type.name);
  }
}

YType y_type_from_name(const char* name) { return name ? registry().lookup(name) : 0; }

const char* y_type_name(YType type) {
  TypeNode* node = registry().find(type);
  return node ? node->name.c_str() : nullptr;
}

std::unique_ptr<YType[]> y_type_children(YType type, unsigned* n_children) {
  TypeNode* node = registry().find(type);
  if (!node) {
    if (n_children) *n_children = 0;
    return nullptr;
  }
  const std::vector<YType>& children = node->children;
  auto ids = std::make_unique<YType[]>(children.size() + 1);
  std::copy(children.begin(), children.end(), ids.get());
  ids[children.size()] = 0;
  if (n_children) *n_children = static_cast<unsigned>(children.size());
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
