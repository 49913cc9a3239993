#!/usr/bin/env bash
# tools/scripts/deb-check/apt_mirror.sh reads the mirror from apt's own sources, in
# both of apt's formats: each case is a small apt folder and the mirror it
# must give for bookworm ("none": it must fail and print nothing).
# Usage: apt_mirror_test.sh <apt_mirror.sh>
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case NAME EXPECTED FILE CONTENTS [FILE CONTENTS]...
case_() {
  local name=$1 expected=$2
  shift 2
  local apt=$work/$name
  mkdir -p "$apt/sources.list.d"
  while [ $# -gt 0 ]; do
    printf '%b' "$2" >"$apt/$1"
    shift 2
  done
  local got
  got=$("$tool" bookworm "$apt") || got=none
  [ -n "$got" ] || got=empty
  if [ "$got" = "$expected" ]; then echo "ok   $name"; else echo "FAIL $name: $got, not $expected"; failures=$((failures + 1)); fi
}

case_ deb822 http://a.example/debian \
  sources.list.d/debian.sources \
  "Types: deb\nURIs: http://off.example/debian\nSuites: bookworm\nEnabled: no\n\nTypes: deb-src deb\nURIs: http://a.example/debian http://b.example/debian\nSuites: bookworm-updates bookworm\nComponents: main\n\nTypes: deb\nURIs: http://sec.example/debian-security\nSuites: bookworm-security\n"
case_ one_line_with_options http://c.example/debian \
  sources.list \
  "# deb http://old.example/debian bookworm main\ndeb http://sec.example/debian-security bookworm-security main\ndeb-src http://src.example/debian bookworm main\n  deb [arch=amd64 signed-by=/k.gpg] http://c.example/debian bookworm main contrib\n"
case_ last_stanza_without_blank_line http://d.example/debian \
  sources.list.d/x.sources "Types: deb\nSuites: bookworm\nURIs: http://d.example/debian"
case_ updates_and_security_only none \
  sources.list.d/y.list "deb http://e.example/debian bookworm-updates main\ndeb http://e.example/debian-security bookworm-security main\n"
case_ no_sources none \
  sources.list.d/.keep ""
[ "$failures" -eq 0 ]
