#!/usr/bin/env bash
# Usage: generate_step.sh WORK_DIR SCRIPT
# Runs the build step of sigweave_add_marshallers (SCRIPT) over a stand-in sigweave whose output,
# diagnostics and status each case sets, and checks what the step reports and writes: one
# message per failure, led by sigweave's own lines, with the list named by its absolute path, and
# nothing of CMake's own; the place of the first unknown keyword; files replaced only when their
# text changed; and steps for the same files that run at once.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
work=$1 script=$2

rm -rf "$work"
mkdir -p "$work/out"
cat > "$work/sigweave" <<'FAKE'
#!/usr/bin/env bash
# Stand-in: writes "MODE TEXT LIST" and FAKE_ERR, its places made bold where CLICOLOR_FORCE asks
# for colour, and ends with FAKE_STATUS, or by SIGABRT for "abort".
printf '%s %s %s\n' "$1" "$FAKE_TEXT" "${!#}"
[ -z "${CLICOLOR_FORCE:-}" ] ||
  FAKE_ERR=$(sed -E $'s/^([^ ]*:[0-9]+:[0-9]+:) /\e[01m\e[K\\1\e[m\e[K /' <<<"$FAKE_ERR")
[ -z "$FAKE_ERR" ] || printf '%s\n' "$FAKE_ERR" >&2
if [ "$FAKE_STATUS" = abort ]; then
  ulimit -c 0
  kill -ABRT $$
fi
exit "$FAKE_STATUS"
FAKE
chmod +x "$work/sigweave"
touch "$work/widget.list"
header="$work/out/widget.h" body="$work/out/widget.c" stamp="$work/out/widget.stamp"

# Runs the step in the list's folder with FAKE_*, `allow` (ALLOW_UNKNOWN_TYPES) and `colour`
# (COLOR, off when not given) set, as the build does: the script, then the check of the stamp it
# leaves only after a success.
run_step() {
  local status=$1 text=$2 err=$3 allow=$4 colour=${5:-OFF}
  (cd "$work" && FAKE_STATUS=$status FAKE_TEXT=$text FAKE_ERR=$err env -u CLICOLOR_FORCE cmake \
     "-DSIGWEAVE=$work/sigweave" -DLIST=widget.list "-DHEADER=$header" "-DBODY=$body" \
     "-DSTAMP=$stamp" -DHEADER_NAME=widget.h -DPREFIX=w "-DINCLUDES=first.h;second.h" \
     -DNOSTDINC=ON -DSKIP_SOURCE=OFF "-DALLOW_UNKNOWN_TYPES=$allow" "-DCOLOR=$colour" \
     -P "$script" &&
     cmake -E compare_files "$stamp" "$stamp")
}

build_expecting 0 "first run" run_step 0 one "" OFF
printf '#include "first.h"\n#include "second.h"\n--header one widget.list\n' > "$work/want.h"
printf '#include "first.h"\n#include "second.h"\n#include "widget.h"\n--body one widget.list\n' \
  > "$work/want.c"
expect_same_file "$work/want.h" "$header" "first run"
expect_same_file "$work/want.c" "$body" "first run"

list_path="$work/widget.list"
unknown="widget.list:3:6: warning: unknown type: INTT"
note="widget.list:3:6: note: did you mean 'INT'?"
later="widget.list:5:2: warning: unknown type: FLOT"
refused="$list_path:3:6: error: the build takes no keyword that names no type"
# status of sigweave, its text, its diagnostics, ALLOW_UNKNOWN_TYPES; then the step's status, a
# line it must report once (or "-"), and whether the files change.
cases=(
  0 one "" OFF              0 "-" same
  0 two "" OFF              0 "-" changed
  1 three "widget.list:2:9: error: unexpected end of line, expected type name" OFF
                            1 "$list_path:2:9: error: unexpected end of line" same
  0 four "$unknown"$'\n'"$note" OFF
                            1 "$refused" same
  0 five "$unknown" OFF     1 "$refused \(ALLOW_UNKNOWN_TYPES" same
  0 seven "$unknown"$'\n'"$note"$'\n'"$later" OFF
                            1 "$refused" same
  abort eight "$unknown"$'\n'"$note" OFF
                            1 "$list_path: error: sigweave ended abnormally" same
  0 six "$unknown"$'\n'"$note" ON
                            0 "$list_path:3:6: warning: unknown type: INTT" changed
)
for ((i = 0; i < ${#cases[@]}; i += 7)); do
  what="case ${cases[i + 1]}"
  cp -p "$header" "$work/before.h"
  cp -p "$body" "$work/before.c"
  touch -d '2000-01-01' "$header" "$body"
  build_expecting "${cases[i + 4]}" "$what" run_step "${cases[i]}" "${cases[i + 1]}" \
    "${cases[i + 2]}" "${cases[i + 3]}"
  [ "${cases[i + 5]}" = "-" ] || expect_once "${cases[i + 5]}" "$what"
  # An editor jumps to the first line that names a place, which must be sigweave's own, about
  # the list by a path that holds from anywhere.
  first=$(grep -m1 -iE 'error|warning' <<<"$log" || true)
  said=${cases[i + 2]%%$'\n'*}
  [ -z "$said" ] || [ "$first" = "${said/widget.list:/$list_path:}" ] ||
    fail "$what: the first line is: $first"
  expect_not_in_log "(^|[ '])widget\.list" "$what"
  expect_not_in_log "CMake Error" "$what"
  expect_no_temporary "$work/out" "$what"
  for file in "$header" "$body"; do
    old=$(stat -c %Y "$file")
    if [ "${cases[i + 6]}" = same ]; then
      [ "$old" = "$(date -d 2000-01-01 +%s)" ] || fail "$what: $file was rewritten"
    else
      grep -q "${cases[i + 1]} widget.list" "$file" || fail "$what: $file lacks the new text"
    fi
  done
  [ "${cases[i + 6]}" = changed ] || expect_same_file "$work/before.h" "$header" "$what"
done
# With the build's colour on, sigweave's lines arrive coloured; the step still names the list by
# its path in them and still refuses the first unknown keyword at its place.
build_expecting 1 "colour" run_step 0 nine "$unknown"$'\n'"$note" OFF ON
expect_once "$refused" "colour"
grep -qF $'\e[01m\e[K'"$list_path:3:6:"$'\e[m\e[K warning: unknown type: INTT' <<<"$log" ||
  fail "colour: the coloured warning does not name the list by its path"
expect_not_in_log "[K]widget\.list" "colour"

# Several build rules may run the step for the same files at once (under Make, one per target of
# the folder that uses them): rounds of steps at once, each writing a text of its own, must all
# succeed and leave no temporary file.
for round in $(seq 1 20); do
  pids=()
  for k in 1 2 3 4 5 6; do
    run_step 0 "round$round-$k" "" OFF >/dev/null 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || fail "round $round: a step failed beside others for the same files"
  done
done
expect_no_temporary "$work/out" "steps at once"
grep -q "round20-" "$header" || fail "steps at once: $header lacks a last round's text"
echo "the generation step reported and replaced as it should"
