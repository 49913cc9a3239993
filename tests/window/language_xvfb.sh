#!/usr/bin/env bash
# The game in English on a real X server, driven as a player does: started
# with --language en, its menu opened by a click on the menu bar, the
# information box and the wait dialog opened from the keyboard; each shown in
# English (their windows found by their English titles) and kept as a
# screenshot (menu_en.png, information_en.png, wait_en.png); the choice is
# remembered for the next start, and the same menu in Japanese looks otherwise.
# Skips (77) without Xvfb, xdotool or ImageMagick.
# Usage: language_xvfb.sh <program folder> [folder to keep the screenshots in]
set -euo pipefail
for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
shots=${2:-$work}
mkdir -p "$shots"
screen=800x600x24
. "$(dirname "$0")/xvfb_game.sh"
cd "$work"

failures=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
shown() { xdotool search --onlyvisible --pid "$game" --name "$1" >/dev/null 2>&1; }
shot() { import -window root "$shots/$1.png"; }
differ() { [ "$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true)" != 0 ]; }
# menuShot NAME: the menu bar and the open menu alone (the play area beside
# them moves), from the screen.
menuShot() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root -crop "160x150+$((X + 10))+$Y" +repage "$shots/$1.png"
}
# The first menu of the bar, opened by a click on its title.
openMenu() {
  xdotool mousemove --window "$wid" 20 10 click 1
  sleep 0.6
}

echo "== English"
start --language en
sleep 1
menuShot bar_en
openMenu
shot menu_en
menuShot open_en
check "a click on the menu bar opens the English menu" 'differ bar_en open_en'
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "$wid"
xdotool key alt+o
sleep 0.4
xdotool key i  # Information (I)
sleep 0.8
check "the information box is titled in English" 'shown "^Information$"'
shot information_en
info=$(xdotool search --onlyvisible --pid "$game" --name "^Information$" | head -1 || true)
[ -z "$info" ] || xdotool mousemove --window "$info" 132 112 click 1  # its OK
sleep 0.4
xdotool windowfocus --sync "$wid"
xdotool key alt+s
sleep 0.4
xdotool key w  # Adjust Wait (W), on the title screen
sleep 0.8
check "the wait dialog is titled in English" 'shown "^Set the Wait$"'
shot wait_en
check "the choice is remembered" '[ "$(cat "$XDG_CONFIG_HOME/pelloria/language")" = en ]'

echo "== Remembered, then Japanese"
start
sleep 1
openMenu
menuShot open_remembered
check "the next start speaks English again" '! differ open_en open_remembered'
start --language ja
sleep 1
openMenu
shot menu_ja
menuShot open_ja
check "the Japanese menu looks otherwise" 'differ open_en open_ja'
stop

[ "$failures" = 0 ] || { cat "$work/game.err"; exit 1; }
