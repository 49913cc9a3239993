#!/usr/bin/env bash
# Frames of the game as it draws them, side by side in one PNG: the title, a
# stage of each block group, a hidden stage and the ending.
# usage: tools/dev/contact/game_shots.sh [BUILD_DIR] [OUT.png]
set -euo pipefail
build=${1:-build}
out=${2:-$build/game_shots.png}
sim=$build/bin/pelo-sim
if [[ ! -x $sim ]]; then
  echo "game_shots: $sim not built (cmake --build $build --target pelo-sim)" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

shots=()
# stage frames label: the title and the ending need a few frames to settle
for spec in "0 40 title" "1 20 stage-1" "2 20 stage-2" "3 20 stage-3" "4 20 stage-4" \
            "5 20 stage-5" "80 20 stage-80" "24 20 ending"; do
  read -r stage frames label <<<"$spec"
  "$sim" --stage "$stage" --frames "$frames" --png "$tmp/$label.png" >/dev/null
  shots+=(-label "$label" "$tmp/$label.png")
done
font=()
ipa=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
[[ -f $ipa ]] && font=(-font "$ipa")
montage "${font[@]}" "${shots[@]}" -tile 4x -geometry +6+6 -background '#2e2a3a' -fill white "$out"
echo "$out"
