# The game on a virtual X server, for the scripts beside this one, which
# source it after setting `bin` (the program folder), `work` (a fresh folder
# of their own, removed at the end) and `screen` (the server's size, WxHxD).
# It starts the server and exports DISPLAY, and gives:
#   start ARGS...  the game, its window in `wid`, focused; `game` is its pid
#   launch ARGS... the same, without the retry and the focus; `wid` empty if no window showed
#   stop           ends the game started last, if it still runs
#   finish         waits for the game to end by itself
# The game's standard error goes to $work/game.err.
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy
mkdir -m 700 "$XDG_RUNTIME_DIR"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")

stop() {
  [ -n "$game" ] || return 0
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
}
launch() {
  stop
  "$bin/pelo13c" "$@" 2>>"$work/game.err" &
  game=$!
  wid=
  for _ in $(seq 150); do
    wid=$(xdotool search --onlyvisible --pid "$game" --name "Pelloria" 2>/dev/null | head -1) || true
    [ -n "$wid" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.2
  done
}
start() {
  launch "$@"
  if [ -z "$wid" ] && ! kill -0 "$game" 2>/dev/null; then
    # Seen once under a loaded test run: the game could not reach the server.
    # Said, and tried once more; a game that fails again fails the test.
    echo "the game ended before its window showed; trying once more:"
    cat "$work/game.err"
    kill -0 "$xvfb" 2>/dev/null || { echo "the X server has gone:"; cat "$work/xvfb.log"; exit 1; }
    launch "$@"
  fi
  [ -n "$wid" ] || { echo "no game window"; cat "$work/game.err" "$work/xvfb.log"; exit 1; }
  xdotool windowfocus --sync "$wid"
}
finish() {
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game" 2>/dev/null; then echo "the game did not end"; exit 1; fi
  game=
}
