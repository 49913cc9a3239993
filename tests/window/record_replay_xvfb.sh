#!/usr/bin/env bash
# Under a virtual X server, with real key events: binds the jump to Z in the
# controls dialog, plays a few hundred frames with it while recording them,
# pausing with P (the paused sign shows, and goes), replays the recording
# headless ("replay matches") and in the window, fills the screen with F11
# and back, zooms with Ctrl++ while the zoom file is a link to a device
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

# How light the picture is where the paused sign stands (dark, half see-through).
sign_lightness() {  # sign_lightness SHOT
  read -r x y h < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Height:/{h=$2} END{print x, y, h}')
  convert "$1" -crop "141x40+$((x + 90))+$((y + h - 321 + 140))" +repage -format '%[fx:mean]' info:
}

# ---- the jump bound to Z in the controls dialog, from the keyboard ----
start
xdotool key alt+o; sleep 0.3; xdotool key k        # ｷｰ設定
sleep 1
# From the left's key: its pad, then the right's, up's and down's key and pad, then the jump's key.
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab; sleep 0.2
xdotool key Return; sleep 0.2; xdotool key Left; sleep 0.3   # the left's: refused
xdotool key z; sleep 0.5
import -window root "$shots/controls_dialog.png"
xdotool key Tab Tab Tab Tab Tab; sleep 0.2; xdotool key Return   # to OK
sleep 0.5
grep -qx 'key jump Z' "$XDG_CONFIG_HOME/pelloria/controls" || { echo "Z not kept"; cat "$XDG_CONFIG_HOME/pelloria/controls"; exit 1; }
grep -qx 'key left Left' "$XDG_CONFIG_HOME/pelloria/controls"
echo "controls dialog: the jump is Z"
xdotool key alt+f; sleep 0.3; xdotool key e
finish

# ---- a run played with real keys, recorded ----
start --record "$work/run.txt"
sleep 1
xdotool key alt+f; sleep 0.3; xdotool key s        # 始めから
sleep 1
xdotool keydown Right; sleep 1.5
xdotool key z; sleep 0.6
xdotool keyup Right
xdotool keydown Left; sleep 0.8
xdotool keydown z; sleep 0.4; xdotool keyup z
xdotool keyup Left; sleep 0.5
xdotool key space; sleep 0.2                        # no longer the jump
xdotool key alt+f; sleep 0.3; xdotool key p        # 中断, then 再開 by the menu
sleep 0.5
xdotool key alt+f; sleep 0.3; xdotool key p
xdotool key p; sleep 0.6                           # and by the pause key
import -window root "$shots/paused.png"
xdotool key p; sleep 0.6
import -window root "$work/resumed.png"
paused=$(sign_lightness "$shots/paused.png") resumed=$(sign_lightness "$work/resumed.png")
echo "lightness where the sign stands: paused $paused, resumed $resumed"
python3 -c "import sys; sys.exit(0 if float('$paused') < 0.6 * float('$resumed') else 1)" ||
  { echo "the paused sign did not show and go"; exit 1; }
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
[ "$(grep -c '^menu pause' "$work/run.txt")" -eq 4 ] || { echo "the pause key did not pause as the menu does"; exit 1; }

# ---- the same run shown in the window ----
start --replay "$work/run.txt"
sleep 1
import -window root "$shots/replay.png"
for _ in $(seq 600); do grep -q "replay" "$work/game.err" && break; sleep 0.1; done
sleep 0.5
import -window root "$shots/replay_ended.png"
stop
echo "window: $(grep replay "$work/game.err")"
grep -q "pelo13c: replay matches" "$work/game.err"

# ---- F11 fills the screen, and F11 again gives the window back ----
start
xdotool key F11; sleep 1
read -r fw fh < <(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
import -window root "$shots/full_screen.png"
xdotool key F11; sleep 1
read -r nw nh < <(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
echo "full screen: ${fw}x$fh, then ${nw}x$nh"
[ "$fw" = 3840 ] && [ "$fh" = 2160 ] && [ "$nw" -lt 1000 ] || { echo "F11 did not fill the screen and go back"; exit 1; }
grep -qx 0 "$XDG_CONFIG_HOME/pelloria/fullscreen"
xdotool key alt+f; sleep 0.3; xdotool key e
finish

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
