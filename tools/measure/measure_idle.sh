#!/usr/bin/env bash
# Idle and start-up cost of pelo13c, measured from outside the game under a
# virtual X server with a small window manager:
#   - time from process start to the first frame shown (the title in the play area),
#   - CPU seconds used over SECONDS (20) on the title screen, while paused on
#     stage 1, and while minimised after "Panic !!", at the wait of the shipped
#     pelo.ini (the game runs in the program folder, where it reads it),
#   - peak resident memory (VmHWM).
# Usage: tools/measure/measure_idle.sh BUILD_BIN_DIR [SECONDS] [SCREENSHOT_DIR]
# Needs Xvfb, twm, xdotool, x11-utils, ImageMagick and python3 (tools/deps.sh).
set -euo pipefail
bin=$(cd "$1" && pwd)
seconds=${2:-20}
shots=${3:-}
target_percent=3

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
# No sound card here; the dummy driver still runs the mixer thread as a real one would.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM

xvfb= wm= game= twmrc=
cleanup() {
  [ -n "$twmrc" ] && rm -f "$twmrc"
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
start=$EPOCHREALTIME
./pelo13c >/dev/null 2>&1 &
game=$!

# Polls the screen until the play area shows the title's background: every
# gradient row y of it is red = blue = y / 2, green = 50. Before the first
# frame the area is black. Prints the window id and the milliseconds since start.
read -r wid first_ms < <(/usr/bin/python3 - "$start" "$game" <<'PY'
import ctypes, subprocess, sys, time
start, pid = float(sys.argv[1]), sys.argv[2]
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
dpy = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(dpy)

def run(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout

deadline = time.time() + 30
wid = ""
while not wid and time.time() < deadline:
    wid = run("xdotool", "search", "--onlyvisible", "--pid", pid, "--name", "^Pelloria").split("\n")[0]
    if not wid:
        time.sleep(0.002)
info = run("xwininfo", "-id", wid)
field = lambda name: int(next(l for l in info.splitlines() if name in l).split(":")[1])
left, top, height = field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Height")
# The play area: a 2-pixel border, then 317 x 317, at the top-left of the client below the menu bar.
ox, oy = left + 2, top + (height - 321) + 2
points = [(5, 150), (300, 150), (160, 170), (40, 60), (290, 60), (8, 270), (300, 130)]

def title_shown():
    hits = 0
    for x, y in points:
        image = x11.XGetImage(dpy, root, ox + x, oy + y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            continue
        p = x11.XGetPixel(image, 0, 0)
        x11.XDestroyImage(image)
        hits += ((p >> 16) & 255, (p >> 8) & 255, p & 255) == (y // 2, 50, y // 2)
    return hits >= 4  # a drifting donut may cover a point or two

while time.time() < deadline:
    if title_shown():
        print(wid, round((time.time() - start) * 1000))
        sys.exit(0)
    time.sleep(0.001)
print(wid or "none", "none")
PY
)
if [ "$first_ms" = none ]; then echo "measure_idle: the title never showed" >&2; exit 1; fi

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

echo "pelo13c idle and start-up cost (Xvfb 1024x768x24, twm, wait ${wait_ms} ms from pelo.ini, SDL audio driver ${SDL_AUDIODRIVER})"
echo "start-up to first frame shown: ${first_ms} ms"
fail=0
for r in "${results[@]}"; do
  IFS='|' read -r label cpu wall pct main cap <<<"$r"
  printf '%-22s CPU %5s s in %4s s = %5s%% of one core (main thread %s%%)   caption "%s"\n' \
    "$label:" "$cpu" "$wall" "$pct" "$main" "$cap"
  awk -v p="$pct" -v t="$target_percent" 'BEGIN { exit !(p < t) }' || fail=1
done
echo "play-area pixels changed by holding Right while paused: $changed (after resuming: $moved)"
echo "window state after Panic: $state"
echo "peak resident memory (VmHWM): $((hwm / 1024)) MiB ($hwm kB); resident at the end (VmRSS): $((rss / 1024)) MiB"
if [ $fail -eq 0 ]; then echo "target: under ${target_percent}% of one core in all three states: met"
else echo "target: under ${target_percent}% of one core in all three states: NOT met"; exit 1; fi
