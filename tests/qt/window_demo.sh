#!/usr/bin/env bash
# Plays the game by hand under a virtual X server and takes screenshots: the
# title, the menu, stage 1 before and after holding the right arrow, and the
# window minimised by "Panic !!". Needs Xvfb, xdotool, ImageMagick and (for the
# minimise) a small window manager such as twm.
# Usage: tests/qt/window_demo.sh <program folder> <screenshot folder> [display]
set -euo pipefail
bin=$(cd "$1" && pwd)
out=$2
display=${3:-:58}
mkdir -p "$out"
export DISPLAY=$display
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

Xvfb "$display" -screen 0 800x600x24 -nolisten tcp &
xvfb=$!
wm=
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
if command -v twm >/dev/null; then
  rc=$(mktemp)
  # Only the core "fixed" font is sure to exist on a bare virtual server.
  printf 'UsePPosition "on"\nRandomPlacement\nNoTitleFocus\n' >"$rc"
  for f in TitleFont MenuFont IconFont ResizeFont IconManagerFont; do echo "$f \"fixed\"" >>"$rc"; done
  LANG=C LC_ALL=C twm -f "$rc" &
  wm=$!
  sleep 0.5
fi

shot() { import -window root "$out/$1.png"; }
caption() { xdotool search --name "Pelloria" getwindowname | head -1; }

cd "$bin"
./pelo13c &
game=$!
sleep 2
shot 01_title
echo "caption after 2 s: $(caption)"
sleep 2
echo "caption after 4 s: $(caption)"
wid=$(xdotool search --name "Pelloria Ver" | head -1)
xdotool windowfocus --sync "$wid"
xdotool key alt+f
sleep 0.5
shot 02_menu
xdotool key s
sleep 1
shot 03_stage1
xdotool keydown Right
sleep 1
shot 04_stage1_right_held
xdotool keyup Right
echo "pixels changed by holding Right: $(compare -metric AE "$out/03_stage1.png" "$out/04_stage1_right_held.png" null: 2>&1 || true)"
# Panic !! sits at 324,236 (89 x 85) of the client area.
read -r x y < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
menu=$(( $(xwininfo -id "$wid" | awk '/Height:/{print $2}') - 321 ))
xdotool mousemove $((x + 324 + 44)) $((y + menu + 236 + 42)) click 1
sleep 1
shot 05_after_panic
echo "window state after Panic: $(xprop -id "$wid" WM_STATE | tr -s ' \n' ' ')"
echo "map state after Panic: $(xwininfo -id "$wid" | awk '/Map State/{print $3}')"
