#!/usr/bin/env bash
# Under a virtual X server, with real key events: plays the first stage of
# the sample pack (pelo13c --pack) while recording it, replays the recording
# headless ("replay matches", on the pack's first stage), refuses it against
# another version of the pack, plays a pack chosen from the menu among those
# in the player's data folder, and starts one map as Tiled's "Play in
# Pelloria" command does. Skips (77) without Xvfb, xdotool or ImageMagick.
# Usage: pack_xvfb.sh <program folder> <pack folder> [folder to keep the screenshots in]
set -euo pipefail
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
bin=$(cd "$1" && pwd)
pack=$(cd "$2" && pwd)
work=$(mktemp -d)
shots=${3:-$work}
mkdir -p "$shots"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config \
  XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
mkdir -m 700 "$XDG_RUNTIME_DIR"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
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
cd "$work"
printf '30,0\r\n' >pelo.ini

start() {  # start ARGS...: the game, its window focused
  "$bin/pelo13c" "$@" 2>>"$work/game.err" &
  game=$!
  wid=
  for _ in $(seq 150); do
    wid=$(xdotool search --onlyvisible --pid "$game" --name "Pelloria" 2>/dev/null | head -1) || true
    [ -n "$wid" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.2
  done
  [ -n "$wid" ] || { echo "no game window"; cat "$work/game.err" "$work/xvfb.log"; exit 1; }
  xdotool windowfocus --sync "$wid"
  sleep 1
}
quit() {  # 終了, and the game ends by itself
  xdotool key alt+f; sleep 0.3; xdotool key e
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game" 2>/dev/null; then echo "the game did not end"; exit 1; fi
  game=
}
field() {  # field NAME FILE: a field of the run's recorded end state
  grep '^#state ' "$2" | grep -o "\"$1\":-\?[0-9]*" | cut -d: -f2
}

# ---- the pack's first stage played with real keys, recorded ----
# Kept inside the pack, as an author keeps runs, so that it may name it.
cp -r "$pack" mine
mkdir -p mine/runs
start --pack mine --record mine/runs/first.txt
xdotool key alt+f; sleep 0.3; xdotool key s        # 始めから
sleep 1
xdotool keydown Right; sleep 0.4; xdotool keyup Right; sleep 0.3
import -window "$wid" "$shots/pack_first_stage.png"
xdotool keydown Right; sleep 0.8
xdotool key space; sleep 0.5
xdotool keyup Right; sleep 0.5
quit
head -1 mine/runs/first.txt
head -1 mine/runs/first.txt | grep -q -- "--pack \.\. --maps-hash [0-9a-f]\{16\} --stage 0" || { echo "the run names no pack"; exit 1; }
stage=$(field StageNo mine/runs/first.txt)
echo "recorded: $(grep -c '^[0-9]' mine/runs/first.txt) frames, ending on stage $stage"
[ "$stage" = 1 ] || { echo "not on the pack's first stage"; exit 1; }
verdict=$("$bin/pelo-sim" --input mine/runs/first.txt 2>&1 >/dev/null) || { echo "headless: $verdict"; exit 1; }
echo "headless: $verdict"
[ "$verdict" = "replay matches" ]
# Kept elsewhere, it names a pack outside its folder: refused, unless the
# command line names the pack.
cp mine/runs/first.txt elsewhere.txt
if "$bin/pelo-sim" --input elsewhere.txt >/dev/null 2>"$work/elsewhere.err"; then echo "a run named a pack outside its folder"; exit 1; fi
cat "$work/elsewhere.err"
verdict=$("$bin/pelo-sim" --input elsewhere.txt --pack mine 2>&1 >/dev/null) || { echo "headless: $verdict"; exit 1; }
[ "$verdict" = "replay matches" ]

# ---- the same run against another version of the pack: said, not drifted ----
first=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["stages"][0])' mine/pack.json)
sed -i '0,/<property /s//<property name="x" value="1"\/>\n  <property /' "mine/$first"
if "$bin/pelo-sim" --input mine/runs/first.txt >/dev/null 2>"$work/other.err"; then echo "replayed on another version"; exit 1; fi
cat "$work/other.err"
grep -q "recorded on another version of" "$work/other.err"

# ---- a pack chosen from the menu, found in the player's data folder ----
mkdir -p "$XDG_DATA_HOME/pelloria/packs"
cp -r "$pack" "$XDG_DATA_HOME/pelloria/packs/sample"
start
xdotool key alt+f; sleep 0.3; xdotool key k; sleep 0.3   # ｽﾃｰｼﾞﾊﾟｯｸ
import -window root "$shots/pack_menu.png"
xdotool key Down Return                                  # past 本編, the first pack
sleep 1
xdotool keydown Right; sleep 0.3; xdotool keyup Right; sleep 0.3
import -window "$wid" "$shots/pack_from_menu.png"
quit

# ---- Tiled's "Play in Pelloria": one map, from the map's folder ----
(cd "$pack" && "$bin/pelo13c" --unproven --map "$first" 2>>"$work/game.err") &
game=$!
for _ in $(seq 150); do
  wid=$(xdotool search --onlyvisible --pid "$game" --name "Pelloria" 2>/dev/null | head -1) || true
  [ -n "$wid" ] && break
  kill -0 "$game" 2>/dev/null || { echo "Play in Pelloria: the game ended"; cat "$work/game.err"; exit 1; }
  sleep 0.2
done
[ -n "$wid" ] || { echo "Play in Pelloria: no window"; exit 1; }
xdotool windowfocus --sync "$wid"; sleep 1
quit
echo "Play in Pelloria: the map played"
