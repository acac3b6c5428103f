// The keys by which the registry knows marshaller and alias names.
#include "yobject/sigweave/name_registry.h"

#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/type_tables.h"

namespace {

char part_byte(const TypeRecord& record, Spelling spelling) {
  const std::size_t index = row_index(*record.row);
  return static_cast<char>(spelling == Spelling::kSigName ? kCanonicalIndex[index] : index);
}

// Appends the row index of the keyword `part` to `key`; false when `part` names no type.
bool append_part(std::string& key, std::string_view part) {
  const TypeRow* row = find_type(part);
  if (row == nullptr) return false;
  key += static_cast<char>(row_index(*row));
  return true;
}

}  // namespace

const std::string& make_name_key(std::string& key, NamePrefix prefix, const Signature& sig,
                                 Spelling spelling) {
  key.resize(2 + sig.args.size());
  key[0] = static_cast<char>(prefix);
  key[1] = part_byte(*sig.rarg, spelling);
  for (std::size_t i = 0; i < sig.args.size(); ++i) key[2 + i] = part_byte(sig.args[i], spelling);
  return key;
}

std::optional<std::string> name_key(NamePrefix prefix, std::string_view signame) {
  const std::size_t joint = signame.find("__");
  if (joint == std::string_view::npos) return std::nullopt;
  std::string key(1, static_cast<char>(prefix));
  if (!append_part(key, signame.substr(0, joint))) return std::nullopt;
  for (std::string_view args = signame.substr(joint + 2);;) {
    const std::size_t end = args.find('_');
    if (!append_part(key, args.substr(0, end))) return std::nullopt;
    if (end == std::string_view::npos) return key;
    args.remove_prefix(end + 1);
  }
}
