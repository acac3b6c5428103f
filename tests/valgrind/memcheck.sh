#!/usr/bin/env bash
# Runs both programs under valgrind memcheck on representative command lines; any memory error or
# definitely or indirectly lost byte fails. Exits 77 (skipped) where valgrind is absent.
# Usage: memcheck.sh SIGWEAVE TYPETREE LIST
set -uo pipefail
sigweave=$1 typetree=$2 list=$3
if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed; the memcheck test is skipped (.ci/install-deps installs it)"
  exit 77
fi
kMemcheckFailed=99
failures=0

# check STATUS PROGRAM ARGS... < input: the program's own status must be STATUS, memcheck silent.
check() {
  local want=$1
  shift
  valgrind --quiet --error-exitcode=$kMemcheckFailed --leak-check=full \
    --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
    "$@" >/dev/null 2>"$log"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAILED (status $got, want $want): $*"
    cat "$log"
    failures=$((failures + 1))
  else
    echo "ok: $*"
  fi
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
check 0 "$sigweave" --header --body "$list"
check 0 "$sigweave" --prefix=own --skip-source "$list" "$list"
check 0 "$sigweave" --nostdinc --header <"$list"
check 1 "$sigweave" --body /nonexistent.list "$list"
printf 'VOID:INT\nVOID:INT STRING\n' | check 1 "$sigweave" --header
printf 'VOID:FOO,BAR\n/* open' | check 1 "$sigweave"
check 0 "$sigweave" --help
check 0 "$sigweave" --version
check 0 "$typetree" tree
check 0 "$typetree" froots -n -i '    ' -b '> ' -s 2
check 0 "$typetree" tree -r YParam -s
check 1 "$typetree" -s -1 tree
check 1 "$typetree"
check 0 "$typetree" -h
[ "$failures" -eq 0 ]
