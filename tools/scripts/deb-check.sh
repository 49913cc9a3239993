#!/usr/bin/env bash
# Checks the Debian package on a clean Debian 12: installs it with apt into a
# fresh bookworm root, then starts the installed game the way its desktop entry
# does, as a new user with an empty home folder, under a virtual X server, and
# plays a little. Passes when apt installs it, the game creates its own
# settings folder, audio opens with the real libraries (the song and the
# effects load), the help browser opens, and the window shows the stage.
#
# Usage (as root): bash tools/scripts/deb-check.sh [pelloria_VERSION_ARCH.deb]
# Without a package it builds one (cmake + cpack in build/). Screenshots and
# logs go to build/deb-check/ (among them the window pictures the metainfo
# lists: title.png, stage.png, help.png). The pristine bookworm root is made once with
# debootstrap and kept in $PELO_DEB_BASE (default /var/tmp/pelloria-bookworm);
# each run works on a copy that it removes afterwards. Needs network access to
# a Debian mirror: the one this machine's apt installs bookworm from, or the
# one $PELO_DEB_MIRROR names.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
out=$repo/build/deb-check
base=${PELO_DEB_BASE:-/var/tmp/pelloria-bookworm}
mirror=${PELO_DEB_MIRROR:-}

need=()
for tool in debootstrap Xvfb xdotool import compare g++; do command -v "$tool" >/dev/null || need+=("$tool"); done
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends debootstrap xvfb xdotool imagemagick g++
fi

deb=${1:-}
if [ -z "$deb" ]; then
  bash tools/scripts/deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$(nproc)"
  (cd build && cpack >/dev/null)
  deb=$(ls -t build/pelloria_*.deb | head -1)
fi
deb=$(realpath "$deb")
rm -rf "$out"
mkdir -p "$out"
echo "== Package: $deb"

if [ ! -f "$base/.pelloria-complete" ]; then
  if [ -z "$mirror" ]; then
    mirror=$(bash tools/scripts/deb-check/apt_mirror.sh bookworm) ||
      { echo "FAIL: no bookworm source in this machine's apt sources; name a mirror in PELO_DEB_MIRROR"; exit 1; }
  fi
  echo "== Making a clean bookworm root in $base (once)"
  rm -rf --one-file-system "$base"
  debootstrap --variant=minbase bookworm "$base" "$mirror" >"$out/debootstrap.log"
  touch "$base/.pelloria-complete"
fi

root=$(mktemp -d /var/tmp/pelloria-check.XXXXXX)
mounts=()
xvfb=
game=
help=
cleanup() {
  set +e
  [ -n "$game" ] && kill "$game" 2>/dev/null
  # Whatever still runs inside the root (the help browser the game started).
  for link in /proc/[0-9]*/root; do
    [ "$(readlink "$link" 2>/dev/null)" = "$root" ] && kill "$(basename "$(dirname "$link")")" 2>/dev/null
  done
  sleep 0.5
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}"; done
  # Never follow a mount that failed to come off.
  if ! grep -q " $root/" /proc/mounts; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT
bind() {
  mount --bind "$1" "$root$1"
  mounts+=("$root$1")
}

echo "== Copying the clean root to $root"
cp -a "$base/." "$root/"
mount -t proc proc "$root/proc"
mounts+=("$root/proc")
for dev in /dev/null /dev/zero /dev/random /dev/urandom; do bind "$dev"; done
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

echo "== apt install ./$(basename "$deb")"
in_root apt-get update -qq >"$out/apt.log" 2>&1
in_root sh -c "cd /tmp && apt-get install -y ./$(basename "$deb")" >>"$out/apt.log" 2>&1 ||
  { tail -20 "$out/apt.log"; echo "FAIL: apt could not install the package"; exit 1; }
grep -E "^(The following NEW|[0-9]+ upgraded)" "$out/apt.log" || true
exec_line=$(grep '^Exec=' "$root"/usr/share/applications/*.desktop | head -1)
command=${exec_line#Exec=}
echo "== The desktop entry runs: $command"

# A player: a new account, an empty home folder, nothing set up for the game.
in_root useradd --create-home --shell /bin/sh player
uid=$(chroot "$root" id -u player)
install -d -m 700 -o "$uid" -g "$uid" "$root/tmp/runtime-player"
# The probe only watches the real SDL2_mixer's answers; it is not installed.
g++ -O2 -shared -fPIC -o "$root/tmp/audio_probe.so" tools/scripts/deb-check/audio_probe.cpp -ldl

# The X server runs outside the root, on a display number of its own choosing
# so that it never meets another server; only its socket goes in.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || { cat "$out/xvfb.log"; echo "FAIL: no X server"; exit 1; }
display=:$(head -1 "$out/display")
mkdir -p "$root/tmp/.X11-unix"
bind /tmp/.X11-unix
export DISPLAY=$display

as_player=(chroot --userspec=player:player "$root" env -i HOME=/home/player USER=player LANG=C.UTF-8
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/games DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/runtime-player
  SDL_AUDIODRIVER=dummy)
# The whole screen, or one window (title.png, stage.png and help.png are the
# pictures the metainfo's screenshot list names).
shot() { import -window "${2:-root}" "$out/$1.png"; }
window() {
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && echo "$id" && return 0
    sleep 0.1
  done
  return 1
}

echo "== Starting the game from / as a new user"
"${as_player[@]}" sh -c "cd / && LD_PRELOAD=/tmp/audio_probe.so exec $command" >"$out/game.log" 2>&1 &
game=$!
wid=$(window "^Pelloria Ver") || { cat "$out/game.log"; echo "FAIL: no game window"; exit 1; }
sleep 2
shot 1_title
shot title "$wid"
xdotool windowfocus --sync "$wid"
xdotool key alt+f
sleep 0.5
xdotool key s
sleep 1.5
shot 2_stage
shot stage "$wid"
xdotool keydown Right
sleep 0.6
for _ in 1 2 3; do
  xdotool key space
  sleep 0.9
done
xdotool keyup Right
sleep 0.5
shot 3_played

echo "== The help browser, from the game's help menu"
xdotool key alt+o
sleep 0.5
xdotool key h
if help=$(window "ヘルプ"); then
  sleep 1
  shot 4_help
  shot help "$help"
  xdotool windowclose "$help" 2>/dev/null || true
fi
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=

failures=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
probe() { grep -c "audio-probe: $1" "$out/game.log" || true; }
check "settings folder created with the default pelo.ini" \
  '[ -f "$root/home/player/.config/pelloria/pelo.ini" ] && cmp -s "$root/home/player/.config/pelloria/pelo.ini" "$root/usr/share/pelloria/pelo.ini"'
check "nothing written in the home folder outside .config" \
  '[ -z "$(find "$root/home/player" -newer "$root/tmp/audio_probe.so" -not -path "*/.config*" -not -path "$root/home/player")" ]'
check "audio opened" '[ "$(probe "open audio ok")" -ge 1 ]'
check "song loaded (sati.mid with the soundfont)" '[ "$(probe "song ok")" -ge 1 ]'
check "effects decoded from the archive ($(probe "effect ok") of them)" \
  '[ "$(probe "effect ok")" -ge 1 ] && [ "$(probe "effect failed")" -eq 0 ]'
check "the help browser opened" '[ -n "$help" ]'
check "the stage differs from the title" \
  '[ "$(compare -metric AE "$out/1_title.png" "$out/2_stage.png" null: 2>&1 || true)" != 0 ]'
check "playing moved the picture" \
  '[ "$(compare -metric AE "$out/2_stage.png" "$out/3_played.png" null: 2>&1 || true)" != 0 ]'
echo "Screenshots and logs: $out"
grep "audio-probe" "$out/game.log" | sort | uniq -c
[ "$failures" -eq 0 ] && echo "== The package installs and plays on a clean Debian 12" || exit 1
