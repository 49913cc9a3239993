#!/usr/bin/env bash
# The help browser on a real X server under the twm window manager, driven by
# real clicks and keys (xdotool):
#  - after キーワード(I) then キャンセル the topic dialog is unmapped, and the
#    viewer takes the clicks where the dialog stood;
#  - started with --language en, page 1 is in English (the picture is kept as
#    page1_en.png), the choice is remembered for the next start, and switching
#    through the 言語 / Language menu gives exactly the picture of a start in
#    that language.
# Skips (77) without Xvfb, twm, xdotool, xwininfo or ImageMagick.
# Usage: help_window.sh <peloHelp> [folder to keep the screenshots in]
set -euo pipefail
for tool in Xvfb twm xdotool xwininfo import compare; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
program=$(realpath "$1")
work=$(mktemp -d)
shots=${2:-$work}
mkdir -p "$shots"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
wm=
help=
cleanup() {
  [ -n "$help" ] && kill "$help" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")

# twm dies at start on a bare server unless its fonts are the core "fixed".
printf 'UsePPosition "on"\nRandomPlacement\nNoTitleFocus\n' >"$work/twmrc"
for f in TitleFont MenuFont IconFont ResizeFont IconManagerFont; do echo "$f \"fixed\"" >>"$work/twmrc"; done
LANG=C LC_ALL=C twm -f "$work/twmrc" >"$work/twm.log" 2>&1 &
wm=$!
sleep 0.5

failures=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
stop() {
  [ -n "$help" ] || return 0
  kill "$help" 2>/dev/null || true
  wait "$help" 2>/dev/null || true
  help=
}
# start ARGS...: peloHelp; sets wid to its viewer, shown and ticked once.
start() {
  stop
  "$program" "$@" 2>>"$work/help.err" &
  help=$!
  wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --pid "$help" --name "Pelloria" 2>/dev/null | head -1) || true
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { cat "$work/help.err"; echo "FAIL: no help window"; exit 1; }
  sleep 1
  # Where the controls begin: under the menu bar, whose height is the
  # window's less the 497 pixels of the controls' panel.
  top=$(($(xwininfo -id "$wid" | awk '/Height:/{print $2}') - 497))
}
# keys KEY...: typed into the viewer (under twm the keyboard follows the pointer).
keys() {
  xdotool mousemove --window "$wid" 200 $((top + 250))
  xdotool windowfocus --sync "$wid"
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.4
  done
  sleep 0.4
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.6; }  # and one tick
mapState() { xwininfo -id "$1" | awk '/Map State:/{print $3}'; }
shot() { import -window "$wid" "$shots/$1.png"; }
same() { [ "$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true)" = 0 ]; }

echo "== The topic dialog's Cancel under twm"
start
shot page1_ja
click "$wid" 96 $((top + 9))  # キーワード(I)
dialog=$(xdotool search --onlyvisible --pid "$help" --name "ﾄﾋﾟｯｸの検索" | head -1 || true)
check "the keyword button shows the topic dialog" '[ -n "$dialog" ] && [ "$(mapState "$dialog")" = IsViewable ]'
check "and hides the viewer" '[ "$(mapState "$wid")" = IsUnMapped ]'
if [ -n "$dialog" ]; then
  click "$dialog" 312 340  # キャンセル
  check "after Cancel the dialog is unmapped" '[ "$(mapState "$dialog")" = IsUnMapped ]'
  check "and the viewer is back" '[ "$(mapState "$wid")" = IsViewable ]'
fi
shot after_cancel
check "the viewer shows page 1 as before" 'same page1_ja after_cancel'
# The link "ゲームについて", where the dialog stood, opens page 2.
click "$wid" 40 $((top + 64 + 80))
shot page2_ja
check "the viewer takes a click where the dialog stood" '! same page1_ja page2_ja'

echo "== English"
start --language en
shot page1_en
check "page 1 in English differs from the Japanese" '! same page1_ja page1_en'
check "the choice is remembered" '[ "$(cat "$XDG_CONFIG_HOME/pelloria/language")" = en ]'
start
shot remembered
check "the next start speaks English again" 'same page1_en remembered'
keys alt+l j
shot switched_ja
check "日本語 in the menu (keys) gives the Japanese start's picture" 'same page1_ja switched_ja'
keys alt+l e
shot switched_en
check "English in the menu gives the English start's picture" 'same page1_en switched_en'
stop

check "nothing said on stderr" '[ ! -s "$work/help.err" ]'
[ -s "$work/help.err" ] && cat "$work/help.err"
echo "Screenshots: $shots"
[ "$failures" -eq 0 ]
