# Helpers of the consumer tests, sourced by each: every failed check names itself and ends the test.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Copies the folder $1 to $2 with every copied file writable by its owner: the tests edit
# their copies, and a source tree may be read-only (cp keeps the modes).
copy_writable() {
  cp -R -- "$1" "$2" && chmod -R u+w -- "$2"
}

# Sets the array `config` to the options that build or install configuration $1 of a build
# folder: none for an empty one, which a single-configuration generator takes as its own.
config_options() {
  config=()
  [ -z "$1" ] || config=(--config "$1")
}

# Runs a build command, keeping its output in $log; fails unless its status is `want` (0 or 1).
build_expecting() {
  local want=$1 what=$2
  shift 2
  local status=0
  log=$("$@" 2>&1) || status=1
  echo "--- $what" >&2
  echo "$log" >&2
  [ "$status" -eq "$want" ] || fail "$what: status $status, expected $want"
}

# Matches against the output with its lines joined, since CMake wraps long messages at blanks.
expect_in_log() {
  tr -s ' \n' '  ' <<<"$log" | grep -qE -- "$1" || fail "$2: the build output lacks /$1/"
}

# Fails unless the output, its lines joined, matches `pattern` exactly once.
expect_once() {
  local count
  count=$(tr -s ' \n' '  ' <<<"$log" | { grep -oE -- "$1" || true; } | wc -l)
  [ "$count" -eq 1 ] || fail "$2: /$1/ is in the build output $count times"
}

expect_not_in_log() {
  ! grep -qE -- "$1" <<<"$log" || fail "$2: the build output has /$1/"
}

expect_same_file() {
  cmp -s "$1" "$2" || fail "$3: $2 changed"
}

# Fails when a temporary file of a generation run is left in `dir`.
expect_no_temporary() {
  local left
  left=$(find "$1" -maxdepth 1 -name '*.tmp')
  [ -z "$left" ] || fail "$2: temporary files left: $left"
}

# Fails when a core file lies below `dir` after the failed build `what`. Core files are kept where
# the limit allows any, so run `ulimit -c "$(ulimit -Hc)"` first.
expect_no_core() {
  local dir=$1 what=$2 cores
  cores=$(find "$dir" -type f \( -name core -o -name 'core.[0-9]*' \))
  [ -z "$cores" ] || fail "$what: core files left: $cores"
}
