#!/usr/bin/env bash
# Prints the Debian mirror this machine's apt installs from: the address of
# the first enabled "deb" source that carries the suite itself (not its
# -updates or -security), read from one-line .list files and deb822 .sources
# files alike. Prints nothing and fails when there is none.
# Usage: apt_mirror.sh SUITE [apt sources folder, default /etc/apt]
set -euo pipefail
suite=$1
apt=${2:-/etc/apt}
shopt -s nullglob
files=()
[ -f "$apt/sources.list" ] && files+=("$apt/sources.list")
files+=("$apt"/sources.list.d/*.list "$apt"/sources.list.d/*.sources)
[ ${#files[@]} -gt 0 ] || exit 1
awk -v suite="$suite" '
  function has(list, word,   n, i, parts) {
    n = split(list, parts, /[ \t]+/)
    for (i = 1; i <= n; i++) if (parts[i] == word) return 1
    return 0
  }
  # The stanza of a .sources file read so far, when it is one of ours.
  function stanza(   u) {
    if (has(types, "deb") && has(suites, suite) && tolower(enabled) != "no" && uris != "") {
      split(uris, u, /[ \t]+/)
      print u[1]
      found = 1
      exit
    }
    types = suites = uris = enabled = ""
  }
  FNR == 1 { stanza() }
  FILENAME ~ /\.sources$/ {
    if ($0 ~ /^[ \t]*$/) { stanza(); next }
    if ($0 ~ /^[ \t]*#/ || $0 !~ /:/) next
    key = tolower($0); sub(/:.*/, "", key)
    value = $0; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value)
    if (key == "types") types = value
    else if (key == "suites") suites = value
    else if (key == "uris") uris = value
    else if (key == "enabled") enabled = value
    next
  }
  /^[ \t]*deb[ \t]/ {
    line = $0
    sub(/^[ \t]*deb[ \t]+/, "", line)
    sub(/^\[[^]]*\][ \t]+/, "", line)  # [options]
    split(line, f, /[ \t]+/)
    if (f[2] == suite) { print f[1]; found = 1; exit }
  }
  END { if (!found) stanza(); if (!found) exit 1 }
' "${files[@]}"
