#!/usr/bin/env bash
# Under a virtual X server, with real key events: plays a few hundred frames
# while recording them, replays the recording headless ("replay matches") and
# in the window, zooms with Ctrl++ while the zoom file is a link to a device
# node (which must stay a node), and takes screenshots at zoom 2 and 3, and at
# zoom 2 on a device pixel ratio of 2, whose play area must be whole 2x2, 3x3
# and 4x4 blocks. Skips (77) without Xvfb, xdotool or ImageMagick.
# Usage: record_replay_xvfb.sh <program folder> [folder to keep the screenshots in]
set -euo pipefail
for tool in Xvfb xdotool import convert python3; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
shots=${2:-$work}
mkdir -p "$shots"
screen=3840x2160x24
. "$(dirname "$0")/xvfb_game.sh"

# The game's own pace, from a settings file in the folder it runs in.
cd "$work"
printf '30,0\r\n' >pelo.ini

# ---- a run played with real keys, recorded ----
start --record "$work/run.txt"
sleep 1
xdotool key alt+f; sleep 0.3; xdotool key s        # 始めから
sleep 1
xdotool keydown Right; sleep 1.5
xdotool key space; sleep 0.6
xdotool keyup Right
xdotool keydown Left; sleep 0.8
xdotool keydown space; sleep 0.4; xdotool keyup space
xdotool keyup Left; sleep 0.5
xdotool key alt+f; sleep 0.3; xdotool key p        # 中断, then 再開
sleep 0.5
xdotool key alt+f; sleep 0.3; xdotool key p
xdotool keydown Right; sleep 2; xdotool keyup Right
sleep 1
xdotool key alt+f; sleep 0.3; xdotool key e        # 終了
finish
frames=$(grep -c '^[0-9]' "$work/run.txt")
echo "recorded frames: $frames"
[ "$frames" -ge 200 ] || { echo "too few frames recorded"; exit 1; }
grep -q '^#state {' "$work/run.txt" || { echo "no end state recorded"; exit 1; }

verdict=$("$bin/pelo-sim" --input "$work/run.txt" 2>&1 >/dev/null) || { echo "headless: $verdict"; exit 1; }
echo "headless: $verdict"
[ "$verdict" = "replay matches" ]

# ---- the same run shown in the window ----
start --replay "$work/run.txt"
for _ in $(seq 600); do grep -q "replay" "$work/game.err" && break; sleep 0.1; done
stop
echo "window: $(grep replay "$work/game.err")"
grep -q "pelo13c: replay matches" "$work/game.err"

# ---- Ctrl++ with the zoom file a link to a device node: zoomed, the node untouched ----
if mknod "$work/mynull" c 1 3 2>/dev/null; then
  mkdir -p "$XDG_CONFIG_HOME/pelloria"
  ln -s "$work/mynull" "$XDG_CONFIG_HOME/pelloria/zoom"
  start
  width=$(xwininfo -id "$wid" | awk '/Width:/{print $2}')
  xdotool key ctrl+plus
  sleep 1
  grown=$(xwininfo -id "$wid" | awk '/Width:/{print $2}')
  import -window root "$shots/zoom_over_a_node.png"
  xdotool key alt+f; sleep 0.3; xdotool key e
  finish
  echo "Ctrl++ over a link to a node: width $width -> $grown; $(ls -l "$work/mynull")"
  [ "$grown" -gt "$width" ] || { echo "Ctrl++ did not zoom"; exit 1; }
  [ -c "$work/mynull" ] || { echo "the zoom was written over the device node"; exit 1; }
  grep -q "the zoom is not remembered" "$work/game.err" || { echo "nothing said"; cat "$work/game.err"; exit 1; }
  rm "$XDG_CONFIG_HOME/pelloria/zoom"
else
  echo "mknod refused: the zoom over a device node not tried"
fi

# ---- zoomed screenshots: every play-area pixel a whole block ----
for case in "2 1" "3 1" "2 2"; do
  read -r zoom ratio <<<"$case"
  QT_SCALE_FACTOR=$ratio start --zoom "$zoom"
  xdotool key alt+f; sleep 0.3; xdotool key s
  xdotool keydown Right; sleep 1; xdotool keyup Right
  sleep 0.5
  shot="$shots/zoom${zoom}_ratio$ratio.png"
  import -window root "$shot"
  block=$((zoom * ratio))  # device pixels a side
  read -r x y h < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Height:/{h=$2} END{print x, y, h}')
  top=$((y + h - 321 * block))  # under the menu bar
  side=$((317 * block))
  convert "$shot" -crop "${side}x${side}+$((x + 2 * block))+$((top + 2 * block))" +repage ppm:"$work/area.ppm"
  python3 - "$work/area.ppm" "$block" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
zoom = int(sys.argv[2])
fields, pos = [], 0
while len(fields) < 4:  # P6, width, height, maximum
    while data[pos:pos + 1].isspace(): pos += 1
    end = pos
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[pos:end]); pos = end
pixels = data[pos + 1:]
w, h = int(fields[1]), int(fields[2])
assert (w, h) == (317 * zoom, 317 * zoom), (w, h)
at = lambda x, y: pixels[3 * (y * w + x):3 * (y * w + x) + 3]
broken = sum(1 for by in range(317) for bx in range(317)
             if len({at(bx * zoom + dx, by * zoom + dy) for dy in range(zoom) for dx in range(zoom)}) != 1)
colours = len({at(x, y) for y in range(0, h, 7) for x in range(0, w, 7)})
print(f"{317 * 317 - broken} of {317 * 317} pixels whole {zoom}x{zoom} blocks of device pixels, {colours} colours sampled")
sys.exit(0 if broken == 0 and colours > 20 else 1)
PY
  xdotool key alt+f; sleep 0.3; xdotool key e
  finish
done
