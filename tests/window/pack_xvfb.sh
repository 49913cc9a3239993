#!/usr/bin/env bash
# Under a virtual X server, with real key events: plays the first stage of
# the sample pack (pelo13c --pack) while recording it, replays the recording
# headless ("replay matches", on the pack's first stage), refuses it against
# another version of the pack (and the game refuses that version, its first
# stage's witness made on the map as it was), plays a pack chosen from the menu among those
# in the player's data folder, and starts one map as Tiled's "Play in
# Pelloria" command does, unproven, as its caption says. Skips (77) without Xvfb, xdotool or ImageMagick.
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
screen=1280x1024x24
export XDG_DATA_HOME=$work/data
. "$(dirname "$0")/xvfb_game.sh"
cd "$work"
printf '30,0\r\n' >pelo.ini

play() {  # play ARGS...: the game, its window focused, given a second to settle
  start "$@"
  sleep 1
}
quit() {  # 終了, and the game ends by itself
  xdotool key alt+f; sleep 0.3; xdotool key e
  finish
}
field() {  # field NAME FILE: a field of the run's recorded end state
  grep '^#state ' "$2" | grep -o "\"$1\":-\?[0-9]*" | cut -d: -f2
}

# ---- the pack's first stage played with real keys, recorded ----
# Kept inside the pack, as an author keeps runs, so that it may name it.
cp -r "$pack" mine
mkdir -p mine/runs
play --pack mine --record mine/runs/first.txt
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
# The game refuses the pack now: that stage's witness proves the map as it was.
if "$bin/pelo13c" --pack mine 2>"$work/refused.err"; then echo "an unproven pack was played"; exit 1; fi
cat "$work/refused.err"
grep -q "stage 1 ($first) is not proven: .*another version of the map" "$work/refused.err"

# ---- a pack chosen from the menu, found in the player's data folder ----
mkdir -p "$XDG_DATA_HOME/pelloria/packs"
cp -r "$pack" "$XDG_DATA_HOME/pelloria/packs/sample"
play
xdotool key alt+f; sleep 0.3; xdotool key k; sleep 0.3   # ｽﾃｰｼﾞﾊﾟｯｸ
import -window root "$shots/pack_menu.png"
xdotool key Down Return                                  # past 本編, the first pack
sleep 1
xdotool keydown Right; sleep 0.3; xdotool keyup Right; sleep 0.3
import -window "$wid" "$shots/pack_from_menu.png"
quit

# ---- Tiled's "Play in Pelloria": one map, from the map's folder ----
cd "$pack"
play --unproven --map "$first"
cd "$work"
xdotool getwindowname "$wid" | grep -q "未証明" || { echo "Play in Pelloria: the caption says nothing of the proof"; exit 1; }
quit
echo "Play in Pelloria: the map played, unproven"
