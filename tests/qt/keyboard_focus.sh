#!/usr/bin/env bash
# The keyboard is never lost: after every menu and every dialog of the game
# the arrows reach the play area again, and the dialogs answer Tab, Shift+Tab
# and Space; and what the X server shows in the play area is the game's back
# buffer, at 1x and zoomed. Played with real key events (xdotool) on the real
# window under a virtual X server; the window probe reports where the keyboard
# is and where the heroine stands. With PELO_DIRECT_PUT=0 the frames take
# Qt's path instead of going straight to the X server.
# Usage: keyboard_focus.sh <window probe> <shipped pelo.ini> [screenshot folder]
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail
probe=$(realpath "$1")
settings=$(realpath "$2")
shots=${3:-}
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }; done

work=$(mktemp -d)
xvfb=
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display of our own, so that tests can run side by side.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/xdg XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The game plays in a folder of its own, with the shipped wait.
cp "$settings" "$work/pelo.ini"
cd "$work"
wait=$(cut -d, -f1 pelo.ini | tr -d '"\r\n')
mkfifo in
exec 4<>in
"$probe" <in >log 2>err &
game=$!
log=$work/log

fail() {
  echo "FAILED: $*"
  echo "--- last lines of the probe:"
  tail -n 15 "$log"
  [ -n "$shots" ] && import -window root "$shots/failed.png" 2>/dev/null || true
  exit 1
}
step() { echo "== $*"; }
keys() {
  xdotool key --delay 120 "$@"
  sleep 0.3
}
lastFocus() { grep '^focus ' "$log" | tail -n 1 | cut -d' ' -f2; }
lastHero() { grep '^hero ' "$log" | tail -n 1; }
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }

# Polls for up to 4 s.
expectFocus() {
  for _ in $(seq 40); do [ "$(lastFocus)" = "$1" ] && return 0; sleep 0.1; done
  fail "the keyboard is with '$(lastFocus)', not $1"
}
expectHero() {
  for _ in $(seq 40); do lastHero | grep -Eq "$1" && return 0; sleep 0.1; done
  fail "the game is not at '$1' but at '$(lastHero)'"
}
# A line since the mark, for what may already have come and gone.
mark() { marked=$(wc -l <"$log"); }
expectSince() {
  for _ in $(seq 100); do tail -n +"$((marked + 1))" "$log" | grep -Eq "$1" && return 0; sleep 0.1; done
  fail "no line '$1'"
}
# Holds Right, then Left: one of them must move her.
expectMoves() {
  local before x
  before=$(lastHero | cut -d' ' -f2)
  for arrow in Right Left; do
    xdotool keydown "$arrow"
    sleep 0.4
    xdotool keyup "$arrow"
    for _ in $(seq 10); do
      x=$(lastHero | cut -d' ' -f2)
      [ "$x" != "$before" ] && return 0
      sleep 0.05
    done
  done
  fail "the arrows do not move her ($1)"
}
# What the X server shows in the play area is what its paint event draws.
expectPicture() {
  mark
  echo check-picture >&4
  expectSince '^picture '
  tail -n +"$((marked + 1))" "$log" | grep -qx 'picture same' || fail "$(grep '^picture ' "$log" | tail -n 1) ($1)"
}
# What the X server shows inside the play area's border is the back buffer.
expectBackBuffer() {
  mark
  echo check-back-buffer >&4
  expectSince '^back buffer '
  tail -n +"$((marked + 1))" "$log" | grep -qx "back buffer same at zoom $1" ||
    fail "$(grep '^back buffer ' "$log" | tail -n 1), not the same at zoom $1 ($2)"
}
expectSettings() {
  [ "$(tr -d '\r\n' <pelo.ini)" = "$1" ] || fail "pelo.ini holds '$(tr -d '\r\n' <pelo.ini)', not '$1'"
}

# The window, once it is on the screen, takes the keyboard.
wid=
for _ in $(seq 200); do
  wid=$(xdotool search --onlyvisible --name 'Pelloria Ver' 2>/dev/null | head -n 1) || true
  [ -n "$wid" ] && xdotool windowfocus --sync "$wid" 2>/dev/null && break
  wid=
  sleep 0.1
done
[ -n "$wid" ] || fail "no window"

step "start-up: the play area has the keyboard"
expectFocus Picture1
# Its frames skip Qt's painting (Xvfb has shared memory), unless told not to.
if [ "${PELO_DIRECT_PUT:-}" != 0 ]; then
  for _ in $(seq 40); do grep -qx direct "$log" && break; sleep 0.1; done
  grep -qx direct "$log" || fail "the play area's frames do not go straight to the X server"
fi
expectPicture "at start-up"
expectBackBuffer 1 "at start-up"

step "a menu left with Escape, then the start command"
keys alt+f Escape
expectFocus Picture1
expectPicture "after a menu over it"
keys alt+f s
expectHero ' stage 1 phase 0$'
expectFocus Picture1
expectMoves "after the start command"
expectBackBuffer 1 "in play"
shot 01_started

step "a menu left with a lone Alt, and one closed by a click elsewhere"
keys alt+f alt
expectFocus Picture1
keys alt+f
expectFocus QMenuBar
xdotool mousemove --window "$wid" 380 100 click 1  # the status panel
expectFocus Picture1
expectMoves "after a menu closed by a click"

step "summon"
mark
keys alt+f t
expectFocus Picture1
expectMoves "after the summon"
shot 02_summoned
expectSince ' phase 2$'  # the spike finds her
expectHero ' stage 1 phase 0$'

step "the joystick switch, there and back"
keys alt+f Up Up Return
expectFocus Picture1
expectSettings "$wait,2"
keys alt+f Up Up Return
expectFocus Picture1
expectSettings "$wait,1"
expectMoves "after the joystick switch"

step "the information box, closed with Space on its button"
keys alt+o i
expectFocus Command1
shot 03_information
keys space
expectFocus Picture1
expectPicture "after the information box over it"
expectMoves "after the information box"

step "the stage select: Tab, Shift+Tab, a refused letter, Space on Go"
echo stage-select >&4
expectFocus Text1
keys 2 Tab
expectFocus Command1
keys shift+Tab
expectFocus Text1
shot 04_stage_select
keys End x Tab space  # Tab selects the whole entry; End keeps the 2
expectHero ' stage 2 phase 0$'
expectFocus Picture1
expectPicture "after the stage select"
expectMoves "after the stage select"

# Uncovered without a change of focus, the play area is painted afresh, not
# from what Qt last painted of it: she has moved since.
if command -v xmessage >/dev/null; then
  step "another program's window over the play area, and gone"
  xmessage -geometry 800x600+0+0 over &
  covering=$!
  sleep 0.5
  kill "$covering"
  wait "$covering" 2>/dev/null || true
  sleep 0.3
  expectFocus Picture1
  expectPicture "after another window over it"
fi

step "back to the title, then the wait dialog"
keys alt+f b
expectHero ' stage 0 phase 3$'
expectFocus Picture1
keys alt+s w
expectFocus Text1
keys 4 Tab
expectFocus Command1
keys shift+Tab
expectFocus Text1
keys End a 0 Tab
expectFocus Command1
shot 05_wait_dialog
keys space
expectFocus Picture1
expectSettings '"40",1'
keys alt+f s
expectHero ' stage 1 phase 0$'
expectMoves "after the wait dialog"

step "zoomed in and back while she walks"
xdotool keydown Right
keys ctrl+plus
expectBackBuffer 2 "zoomed in"
expectFocus Picture1
shot 06_zoomed
keys ctrl+0
xdotool keyup Right
expectBackBuffer 1 "zoomed back"
if [ "${PELO_DIRECT_PUT:-}" = 0 ]; then
  mark
  echo check-picture >&4
  expectSince '^direct frames '
  tail -n +"$((marked + 1))" "$log" | grep -qx 'direct frames 0' || fail "frames went past Qt's path"
fi
shot 07_end

echo "all steps passed"
