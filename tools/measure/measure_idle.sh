#!/usr/bin/env bash
# Start-up and idle cost of pelo13c, measured from outside the game under a
# virtual X server with a small window manager:
#   - time from process start to the first frame shown (the title in the play
#     area), RUNS (5) times, alternating with a bare Qt main window of our stack
#     (bare-qt-window: a menu bar and a Japanese label) started the same way,
#     timed to its first picture; the medians and their ratio, the game's over
#     the bare window's,
#   - CPU seconds used over SECONDS (20) on the title screen, while paused on
#     stage 1, and while minimised after "Panic !!", at the wait of the shipped
#     pelo.ini (the game runs in the program folder, where it reads it),
#   - peak resident memory (VmHWM).
# Goals: a start-up ratio of at most 1.2; under 1 % of one core on the title,
# under 0.5 % paused and minimised. Exits 1 when one is missed.
# Usage: tools/measure/measure_idle.sh BUILD_BIN_DIR [SECONDS] [SCREENSHOT_DIR]
# Needs Xvfb, twm, xdotool, x11-utils, ImageMagick and python3 (tools/scripts/deps.sh).
set -euo pipefail
bin=$(cd "$1" && pwd)
seconds=${2:-20}
shots=${3:-}
runs=${RUNS:-5}
here=$(cd "$(dirname "$0")" && pwd)
ratio_goal=1.2
# Percent of one core, by state.
title_goal=1 paused_goal=0.5 minimised_goal=0.5

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
# A zoom the player chose is kept in the config folder: measured at 1x here.
config=$(mktemp -d)
export XDG_CONFIG_HOME=$config
# No sound card here; the dummy driver still runs the mixer thread as a real one would.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM

xvfb= wm= game= twmrc= shown_pid=
cleanup() {
  rm -rf "$config"
  [ -n "$twmrc" ] && rm -f "$twmrc"
  [ -n "$shown_pid" ] && kill "$shown_pid" 2>/dev/null || true
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# A display number nobody uses.
for n in $(seq 91 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=:$n; break; fi
done
export DISPLAY=$display
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

twmrc=$(mktemp)
# Only the core "fixed" font is sure to exist on a bare virtual server.
printf 'UsePPosition "on"\nRandomPlacement\nNoTitleFocus\n' >"$twmrc"
for f in TitleFont MenuFont IconFont ResizeFont IconManagerFont; do echo "$f \"fixed\"" >>"$twmrc"; done
LANG=C LC_ALL=C twm -f "$twmrc" >/dev/null 2>&1 &
wm=$!
sleep 0.5

clk_tck=$(getconf CLK_TCK)
# User plus system time, in seconds, of every thread of the process, or of
# its main thread (the frame loop and all drawing) with "main".
cpu_seconds() {
  local stat=/proc/$game/stat
  [ "${1:-}" = main ] && stat=/proc/$game/task/$game/stat
  awk -v t="$clk_tck" '{ sub(/^.*\) /, ""); printf "%.2f", ($12 + $13) / t }' "$stat"
}
caption() { xdotool getwindowname "$wid"; }
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }
[ -z "$shots" ] || mkdir -p "$shots"

# CPU use over $seconds in the present state:
# "label|cpu s|wall s|percent|main thread percent|caption".
measure() {
  local c0 c1 m0 m1 t0 t1
  c0=$(cpu_seconds); m0=$(cpu_seconds main); t0=$EPOCHREALTIME
  sleep "$seconds"
  c1=$(cpu_seconds); m1=$(cpu_seconds main); t1=$EPOCHREALTIME
  awk -v l="$1" -v c0="$c0" -v c1="$c1" -v m0="$m0" -v m1="$m1" -v t0="$t0" -v t1="$t1" -v cap="$(caption)" \
    'BEGIN { w = t1 - t0; printf "%s|%.2f|%.1f|%.2f|%.2f|%s\n", l, c1 - c0, w, 100 * (c1 - c0) / w, 100 * (m1 - m0) / w, cap }'
}

cd "$bin"
wait_ms=$(cut -d, -f1 pelo.ini 2>/dev/null || echo "none")

# Starts PROGRAM and sets shown_pid, shown_wid and shown_ms, the time from just
# before its start to its first picture on the screen (MODE: title or bare, as
# first_shown.py tells them).
first_shown() {
  local program=$1 mode=$2 start
  start=$EPOCHREALTIME
  "./$program" >/dev/null 2>&1 &
  shown_pid=$!
  read -r shown_wid shown_ms < <(python3 "$here/first_shown.py" "$shown_pid" "$start" "$mode")
  if [ "$shown_ms" = none ]; then echo "measure_idle: $program never showed its window" >&2; exit 1; fi
}
median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Alternating runs, so that a change in the machine's load touches both alike.
bare_ms=() game_ms=()
for _ in $(seq "$runs"); do
  for program in bare-qt-window pelo13c; do
    mode=bare; [ "$program" = pelo13c ] && mode=title
    first_shown "$program" "$mode"
    kill "$shown_pid"; wait "$shown_pid" 2>/dev/null || true
    if [ "$mode" = bare ]; then bare_ms+=("$shown_ms"); else game_ms+=("$shown_ms"); fi
  done
done
bare_median=$(echo "${bare_ms[@]}" | median)
game_median=$(echo "${game_ms[@]}" | median)
ratio=$(awk -v g="$game_median" -v b="$bare_median" 'BEGIN { printf "%.2f", g / b }')

# The game once more, for the idle figures.
first_shown pelo13c title
game=$shown_pid wid=$shown_wid shown_pid=

results=()
sleep 2
shot 01_title
results+=("$(measure "title screen")")

# Start a game from the menu, then pause it with the menu's pause command.
xdotool windowfocus --sync "$wid"
xdotool key alt+f; sleep 0.3; xdotool key s; sleep 1
xdotool key alt+f; sleep 0.3; xdotool key p; sleep 0.5
# Keys pressed while paused change nothing in the play area: a check that the game is paused.
shot 02_paused
read -r x y < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
menu=$(( $(xwininfo -id "$wid" | awk '/Height:/{print $2}') - 321 ))
play="317x317+$((x + 2))+$((y + menu + 2))"
before=$(mktemp --suffix=.png) after=$(mktemp --suffix=.png)
import -window root -crop "$play" "$before"
xdotool keydown Right; sleep 0.7; xdotool keyup Right
import -window root -crop "$play" "$after"
changed=$(compare -metric AE "$before" "$after" null: 2>&1 || true)
rm -f "$before" "$after"
results+=("$(measure "paused on stage 1")")

# Resume (the same keys now move her), then "Panic !!" (324,236, 89 x 85 in
# the client area) pauses and minimises.
xdotool key alt+f; sleep 0.3; xdotool key p; sleep 0.5
import -window root -crop "$play" "$before"
xdotool keydown Right; sleep 0.7; xdotool keyup Right
import -window root -crop "$play" "$after"
moved=$(compare -metric AE "$before" "$after" null: 2>&1 || true)
rm -f "$before" "$after"
xdotool mousemove $((x + 324 + 44)) $((y + menu + 236 + 42)) click 1
sleep 1
shot 03_after_panic
state=$(xprop -id "$wid" WM_STATE | awk '/window state/{print $3}')
results+=("$(measure "minimised after Panic")")

hwm=$(awk '/VmHWM/{print $2}' "/proc/$game/status")
rss=$(awk '/VmRSS/{print $2}' "/proc/$game/status")

echo "pelo13c start-up and idle cost (Xvfb 1024x768x24, twm, wait ${wait_ms} ms from pelo.ini, SDL audio driver ${SDL_AUDIODRIVER}, load average $(cut -d' ' -f1-3 /proc/loadavg))"
echo "start-up to first frame shown, ${runs} alternating runs (ms):"
echo "  bare Qt window: ${bare_ms[*]}  median ${bare_median}"
echo "  pelo13c:        ${game_ms[*]}  median ${game_median}"
echo "  ratio of the medians: ${ratio} (goal: at most ${ratio_goal})"
fail=0
awk -v r="$ratio" -v g="$ratio_goal" 'BEGIN { exit !(r <= g) }' || fail=1
goals=("$title_goal" "$paused_goal" "$minimised_goal")
i=0
for r in "${results[@]}"; do
  IFS='|' read -r label cpu wall pct main cap <<<"$r"
  goal=${goals[$i]}; i=$((i + 1))
  printf '%-22s CPU %5s s in %4s s = %5s%% of one core (main thread %s%%; goal under %s%%)   caption "%s"\n' \
    "$label:" "$cpu" "$wall" "$pct" "$main" "$goal" "$cap"
  awk -v p="$pct" -v t="$goal" 'BEGIN { exit !(p < t) }' || fail=1
done
echo "play-area pixels changed by holding Right while paused: $changed (after resuming: $moved)"
echo "window state after Panic: $state"
echo "peak resident memory (VmHWM): $((hwm / 1024)) MiB ($hwm kB); resident at the end (VmRSS): $((rss / 1024)) MiB"
if [ $fail -eq 0 ]; then echo "goals: met"
else echo "goals: NOT met"; exit 1; fi
