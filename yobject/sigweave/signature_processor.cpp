// Resolves the keywords of a parsed line and writes what the line stands for.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/excerpt.h"
#include "platform/log.h"
#include "platform/output.h"
#include "yobject/sigweave/comment_text.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/type_tables.h"
#include "yobject/sigweave/unknown_type_note.h"

namespace {

// The warning, and a note that points at the keyword. `ploc` is "NAME:LINE" of the line's return
// keyword; the note gives the line of the keyword itself.
template <typename Argument>
void warn_unknown_type(const Argument& arg, std::string_view ploc) {
  std::string_view input_name = ploc.substr(0, ploc.rfind(':'));
  y_log_with_note("Sigweave", Y_LOG_LEVEL_WARNING,
                  unknown_type_note(input_name, arg.place, arg.keyword), "unknown type: %s",
                  excerpt(arg.keyword).c_str());
}

// How completing a line went.
enum class Resolved { kUnknownType, kCanonical, kAliased };

// Completes every record of `sig`; at the first keyword that names no type, warns about it. The
// return keyword is tried before any argument. kAliased when some keyword is an alias, so that
// the keywords spell another name than the signature names do.
Resolved complete_signature(Signature& sig) {
  const TypeRow* row = complete_out_arg(&*sig.rarg);
  if (!row) {
    warn_unknown_type(*sig.rarg, sig.ploc);
    return Resolved::kUnknownType;
  }
  bool aliased = is_alias(*row);
  for (InArgument& iarg : sig.args) {
    row = complete_in_arg(&iarg);
    if (!row) {
      warn_unknown_type(iarg, sig.ploc);
      return Resolved::kUnknownType;
    }
    aliased |= is_alias(*row);
  }
  return aliased ? Resolved::kAliased : Resolved::kCanonical;
}

// Sets `name` to PREFIX_RETURN__ARG1_ARG2, the parts from `field` of each record.
template <typename Field>
void assign_joined_name(std::string& name, std::string_view prefix, const Signature& sig,
                        Field field) {
  name.assign(prefix);
  name += '_';
  name += field(*sig.rarg);
  name += '_';
  for (const InArgument& iarg : sig.args) {
    name += '_';
    name += field(iarg);
  }
}

// A spelling joins keywords with underscores, so it names its keywords only while no keyword
// holds one.
constexpr bool keywords_hold_no_underscore() {
  for (const TypeRow& row : kTypes)
    if (row.keyword.find('_') != std::string_view::npos) return false;
  return true;
}
static_assert(keywords_hold_no_underscore());

// Whether the keywords of `sig` spell `pname` and no other keywords do: none of them holds an
// underscore of its own.
bool spells_its_keywords_alone(std::string_view pname, const Signature& sig) {
  auto underscores = static_cast<std::size_t>(std::count(pname.begin(), pname.end(), '_'));
  return underscores == sig.args.size() + 1;
}

// Passes the keywords of `sig` as written, with ':' after the return keyword and ',' between the
// arguments, to `put` piece by piece.
template <typename Put>
void put_keyword_text(const Signature& sig, Put put) {
  put(std::string_view(sig.rarg->keyword));
  std::string_view separator = ":";
  for (const InArgument& iarg : sig.args) {
    put(separator);
    put(std::string_view(iarg.keyword));
    separator = ",";
  }
}

}  // namespace

// The comment line repeats the keywords as written, never their signature names.
void Generator::put_comment_line(const Signature& sig) {
  out_.append("\n/* ");
  put_keyword_text(sig, [this](std::string_view piece) { out_.append(piece); });
  put_comment_end(sig.ploc);
}

// A name and a number joined by ':' are made safe as the name alone: ':' and digits end no pair.
void Generator::put_comment_end(std::string_view place, unsigned line_number) {
  if (!settings_.skip_ploc) {
    out_.append(" (");
    append_comment_safe(out_, place);
    if (line_number != 0) {
      out_.putc(':');
      out_.append_decimal(line_number);
    }
    out_.append(")");
  }
  out_.append(" */\n");
}

void Generator::process_signature(Signature& sig) {
  const std::string& prefix = settings_.marshaller_prefix;
  // The name that the keywords as written spell, and without the prefix, `pname`.
  assign_joined_name(spelled_, prefix, sig,
                     [](const auto& arg) -> std::string_view { return arg.keyword; });
  const std::string_view pname = std::string_view(spelled_).substr(prefix.size() + 1);
  const NameRegistry::Key spelling(spelled_);
  // A line spelled like one already done leads only to names that are registered by now, so all
  // it writes is its comment line; its text is kept, so that a line of just that text is known
  // at once.
  if (marshallers_.is_done_spelling(spelling) && spells_its_keywords_alone(pname, sig)) {
    put_comment_line(sig);
    line_text_.clear();
    put_keyword_text(sig, [this](std::string_view piece) { line_text_ += piece; });
    done_lines_.keep(line_text_);
    return;
  }

  Resolved resolved = complete_signature(sig);
  if (resolved == Resolved::kUnknownType) return;
  // Canonical keywords are their own signature names, so only an aliased line joins them anew.
  std::string_view signame = pname;
  if (resolved == Resolved::kAliased) {
    assign_joined_name(sname_, prefix, sig,
                       [](const auto& arg) -> std::string_view { return arg.sig_name; });
    signame = std::string_view(sname_).substr(prefix.size() + 1);
  }
  put_comment_line(sig);
  if (resolved == Resolved::kAliased)
    generate_named_marshal(NameRegistry::Key(sname_), signame, sig);
  else
    generate_named_marshal(spelling, signame, sig);
  // Canonical keywords spell the marshaller's own name, which generate_marshal has just
  // registered, so only aliased ones can give an alias; it is registered like a marshaller, so
  // it is written once per run, and a seeded standard name of the same spelling suppresses it.
  if (settings_.gen_cheader && resolved == Resolved::kAliased && marshallers_.insert(spelling))
    put_define(prefix, pname, prefix, signame);
  // The spelling is a registered name now unless an alias went without its define.
  if (settings_.gen_cheader || resolved == Resolved::kCanonical)
    marshallers_.mark_done_spelling(spelling);
}

// A line whose bytes are the text of a repeated line is read as the same tokens, so it repeats that
// line again.
bool Generator::is_done_line(std::string_view line) const { return done_lines_.contains(line); }

bool Generator::knows_done_lines() const { return !done_lines_.empty(); }

void Generator::put_done_line(std::string_view line, std::string_view input_name,
                              unsigned line_number) {
  out_.append("\n/* ");
  out_.append(line);
  put_comment_end(input_name, line_number);
}
