#!/usr/bin/env bash
# Usage: check_man.sh GROFF PAGE PROGRAM SIGWEAVE
# Fails when groff warns about PAGE, when the rendered PAGE lacks a word that PROGRAM's usage
# text (from --help) lists as an option or qualifier, when its title line names another version
# than SIGWEAVE --version, or when `man -l PAGE` does not show that version.
set -euo pipefail
groff=$1 page=$2 program=$3 sigweave=$4

if [ ! -x "$groff" ]; then
  echo "groff not found; .ci/install-deps installs it" >&2
  exit 1
fi

warnings=$("$groff" -man -ww -z "$page" 2>&1) || { echo "$warnings" >&2; exit 1; }
if [ -n "$warnings" ]; then
  echo "groff warns about $page:" >&2
  echo "$warnings" >&2
  exit 1
fi

# Long lines and no hyphenation, so that every option stays one word of the text.
text=$("$groff" -man -Tascii -P-cbou -rLL=400n -rHY=0 "$page")
usage=$("$program" --help 2>&1 >/dev/null)
# An option line of the usage text is indented and begins with its words: "-h, --help   show...".
words=$(sed -n 's/^ \{2,\}\([^ ]\+\(, [^ ]\+\)*\)  .*/\1/p' <<<"$usage" | tr ',' '\n' |
        sed 's/^ *//; s/=.*//')
[ -n "$words" ] || { echo "no options found in the usage text of $program" >&2; exit 1; }
missing=0
for word in $words; do
  if ! grep -qwF -- "$word" <<<"$text"; then
    echo "$page does not describe $word" >&2
    missing=1
  fi
done
version=$("$sigweave" --version 2>&1 | sed -n '1s/^sigweave version //p')
[ -n "$version" ] || { echo "$sigweave --version names no version" >&2; exit 1; }
if ! grep -qF -- "\"sigweave $version\"" <<<"$(grep '^\.TH ' "$page")"; then
  echo "the title line of $page does not name sigweave $version:" >&2
  grep '^\.TH ' "$page" >&2
  missing=1
fi
if ! command -v man >/dev/null; then
  echo "man not found; .ci/install-deps installs it" >&2
  exit 1
fi
shown=$(MANWIDTH=100 man -l "$page" 2>&1) || { echo "man -l $page failed: $shown" >&2; exit 1; }
if ! grep -qF -- "sigweave $version" <<<"$shown"; then
  echo "man -l $page does not show sigweave $version:" >&2
  tail -n 2 <<<"$shown" >&2
  missing=1
fi
exit $missing
