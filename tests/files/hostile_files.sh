#!/usr/bin/env bash
# The built programs against files that are not what they seem, each made
# here, in a folder of the test's own: device nodes, fifos and links to them
# where the zoom file, a recorded run or an output should be; runs that ask
# to write files, run for ever or flood memory; runs cut short by signals; a
# full disk under a recording; config paths from a strange environment; a
# save in progress beside a starting game. Every node made is checked to be
# a node still at the end. The game runs offscreen. Skips (77) when device
# nodes cannot be made.
# Usage: hostile_files.sh <program folder> [folder to keep the work in]
set -euo pipefail
bin=$(cd "$1" && pwd)
if [ -n "${2:-}" ]; then
  rm -rf "$2" && mkdir -p "$2"
  work=$(cd "$2" && pwd)
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
cd "$work"
chmod 755 "$work"  # the user without a home below looks in too
mknod probe c 1 3 2>/dev/null || { echo "mknod refused: skipped"; exit 77; }
rm probe

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy HOME=$work/home XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/pelloria"
printf '33,0\r\n' >pelo.ini  # the game's pace, where it runs
ulimit -c 0

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
nodes=()
node() { mknod "$1" c 1 3 && nodes+=("$1"); }
fifo() { mkfifo "$1" && nodes+=("$1"); }

# one_line FILE: the file holds exactly one line
one_line() { [ "$(wc -l <"$1")" -eq 1 ]; }

# ---- the game, started and ended as a player or a signal ends it ----
game=
# play RUN ARGS...: starts pelo13c recording into RUN; returns once it has
# started (the run's first line is written), or fails after 30 s.
play() {
  local run=$1
  shift
  rm -f "$run"
  : >"$work/game.err"
  "$bin/pelo13c" --record "$run" "$@" 2>"$work/game.err" &
  game=$!
  for _ in $(seq 300); do
    grep -q '^#!' "$run" 2>/dev/null && return 0
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  fail "pelo13c $* did not start: $(cat "$work/game.err")"
  kill -9 "$game" 2>/dev/null || true
  return 1
}
# frames RUN N: waits until the run has recorded N frames
frames() {
  for _ in $(seq 300); do
    [ "$(grep -c '^1 ' "$1" || true)" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "$1 did not reach $2 frames"
}
# end SIGNAL: ends the game; its exit status is in $ended
end() {
  kill "-$1" "$game"
  ended=0
  wait "$game" || ended=$?
  game=
}

# ---- 1, 2: the zoom file: links to nodes, nodes, fifos in its place ----
node "$work/mynull"
fifo "$work/zoomfifo"
for kind in link-to-device device fifo link-to-fifo; do
  config=$work/config-$kind
  zoom=$config/pelloria/zoom
  mkdir -p "$config/pelloria"
  case $kind in
    link-to-device) ln -s "$work/mynull" "$zoom" ;;
    device) node "$zoom" ;;
    fifo) fifo "$zoom" ;;
    link-to-fifo) ln -s "$work/zoomfifo" "$zoom" ;;
  esac
  # A fifo no one writes to must not hold start-up; --zoom must not write through.
  for args in "" "--zoom 2"; do
    # shellcheck disable=SC2086
    XDG_CONFIG_HOME=$config play "$work/zoom.txt" $args || continue
    end TERM
    if [ -n "$args" ] && ! grep -q "the zoom is not remembered" "$work/game.err"; then
      fail "zoom $kind: nothing said: $(cat "$work/game.err")"
    fi
  done
  case $kind in
    link-to-device | link-to-fifo) [ -L "$zoom" ] || fail "zoom $kind: the link was replaced" ;;
    device) [ -c "$zoom" ] || fail "zoom $kind: the node was replaced" ;;
    fifo) [ -p "$zoom" ] || fail "zoom $kind: the fifo was replaced" ;;
  esac
done

# ---- 3: a run may not write a file ----
printf 'untouched\n' >target.png
node "$work/target-node"
for target in "$work/target.png" "$work/target-node" "$work/no-such.png"; do
  printf '#! --png %s\n1 -\n#state {}\n' "$target" >png-run.txt
  status=0
  "$bin/pelo-sim" --input png-run.txt >/dev/null 2>sim.err || status=$?
  if [ "$status" != 2 ] || ! one_line sim.err || ! grep -q '^pelo-sim: png-run.txt: #! line: --png' sim.err; then
    fail "a run asking for --png $target: exit $status: $(cat sim.err)"
  fi
  status=0
  "$bin/pelo13c" --replay png-run.txt 2>game.err || status=$?
  [ "$status" = 2 ] && one_line game.err || fail "pelo13c --replay of a run asking for --png: exit $status: $(cat game.err)"
done
[ "$(cat target.png)" = untouched ] || fail "a run wrote target.png"
[ -e no-such.png ] && fail "a run made no-such.png"

# ---- 4: a run may not run for ever ----
printf '#! --frames 9223372036854775807\n1 -\n' >endless.txt
awk 'BEGIN { for (i = 0; i < 1000; i++) print "100000000 R" }' >huge-hold.txt
awk 'BEGIN { for (i = 0; i < 2000; i++) print "1000 R" }' >many-holds.txt
for run in endless.txt huge-hold.txt many-holds.txt; do
  status=0
  timeout 20 "$bin/pelo-sim" --input "$run" >/dev/null 2>sim.err || status=$?
  [ "$status" = 2 ] && one_line sim.err && grep -q "^pelo-sim: $run: " sim.err ||
    fail "$run: exit $status: $(head -c 300 sim.err)"
done

# ---- 5: --record into a fifo, a node, over a file when the game cannot start ----
fifo "$work/record-fifo"
node "$work/record-node"
ln -s "$work/record-node" record-link
for target in record-fifo record-fifo+reader record-node record-link; do
  reader=
  if [ "$target" = record-fifo+reader ]; then
    target=record-fifo
    cat record-fifo >/dev/null &
    reader=$!
  fi
  status=0
  timeout 20 "$bin/pelo13c" --record "$target" 2>game.err || status=$?
  [ "$status" = 2 ] && one_line game.err && grep -q "cannot record the run: .*$target" game.err ||
    fail "--record $target: exit $status: $(cat game.err)"
  if [ -n "$reader" ]; then
    exec 9>record-fifo  # the reader ends once a writer has come and gone
    exec 9>&-
    wait "$reader" || true
  fi
done
printf 'an earlier run\n' >earlier.txt
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$bin/pelo13c" --record earlier.txt 2>/dev/null ||
  status=$?
[ "$status" != 0 ] || fail "pelo13c started with no display"
[ "$(cat earlier.txt)" = "an earlier run" ] || fail "a game that could not start emptied the file it was to record"

# ---- 6: a run cut short replays with its own options ----
if play "$work/killed.txt"; then
  frames "$work/killed.txt" 20
  end KILL
  [ "$(tail -c 1 killed.txt | od -An -c | tr -d ' ')" = '\n' ] || fail "the killed run does not end on a whole line"
  grep -q '^#state' killed.txt && fail "the killed run has an end state"
  status=0
  "$bin/pelo-sim" --input killed.txt --json >sim.out 2>sim.err || status=$?
  [ "$status" = 0 ] && [ ! -s sim.err ] || fail "the killed run: exit $status: $(cat sim.err)"
  grep -q '"StageNo":0,' sim.out && grep -q '"WaitMs":33,' sim.out ||
    fail "the killed run is not replayed on the title at wait 33: $(head -c 200 sim.out)"
fi
if play "$work/ended.txt"; then
  frames "$work/ended.txt" 20
  end TERM
  [ "$ended" = 0 ] || fail "SIGTERM: exit $ended: $(cat game.err)"
  verdict=$("$bin/pelo-sim" --input ended.txt 2>&1 >/dev/null) || true
  [ "$verdict" = "replay matches" ] || fail "the run ended by SIGTERM: $verdict"
fi

# ---- 7: what is not a file is not read as a run ----
mkdir -p a-folder
node "$work/input-node"
for input in a-folder input-node; do
  status=0
  timeout 20 "$bin/pelo-sim" --input "$input" >/dev/null 2>sim.err || status=$?
  [ "$status" = 2 ] && one_line sim.err && grep -q "$input is not a regular file" sim.err ||
    fail "pelo-sim --input $input: exit $status: $(cat sim.err)"
  status=0
  timeout 20 "$bin/pelo13c" --replay "$input" 2>game.err || status=$?
  [ "$status" = 2 ] && one_line game.err || fail "pelo13c --replay $input: exit $status: $(cat game.err)"
done
{
  printf '#! --stage 1\n1 -\n#state {"A":['
  head -c 9000000 /dev/zero | tr '\0' '1'
  printf ']}\n'
} >big-state.txt
status=0
timeout 20 "$bin/pelo-sim" --input big-state.txt >/dev/null 2>sim.err || status=$?
[ "$status" = 2 ] && grep -q "the #state record is larger than" sim.err || fail "a 9 MB #state: exit $status: $(cat sim.err)"

# ---- 8: config paths follow the XDG rules ----
if play "$work/paths.txt" --zoom 3 && end TERM; then :; fi
[ "$(cat "$XDG_CONFIG_HOME/pelloria/zoom" 2>/dev/null)" = 3 ] || fail "the zoom is not in \$XDG_CONFIG_HOME/pelloria"
rm -rf "$HOME/.config"
XDG_CONFIG_HOME=rel/cfg play "$work/paths.txt" --zoom 2 && end TERM
[ "$(cat "$HOME/.config/pelloria/zoom" 2>/dev/null)" = 2 ] || fail "a relative XDG_CONFIG_HOME was not ignored"
[ -e rel ] || [ -e "$HOME/rel" ] || [ -e "$HOME/.config/pelloria/rel" ] && fail "a relative XDG_CONFIG_HOME was used"
# No HOME and no entry in the password database: no user folder, said in one line.
if command -v setpriv >/dev/null; then
  mkdir -m 777 nobody
  status=0
  (cd nobody && printf '33,0\r\n' >pelo.ini && chmod 666 pelo.ini &&
    env -u HOME -u XDG_CONFIG_HOME XDG_RUNTIME_DIR=$work/nobody \
      setpriv --reuid 54321 --regid 54321 --clear-groups timeout -s TERM 3 "$bin/pelo13c" --zoom 2 2>../game.err) ||
    status=$?
  grep -q "no home folder" game.err || fail "no home: nothing said: $(cat game.err)"
  [ -e /.config/pelloria ] && fail "a user folder was made at the root"
fi

# ---- 9: a starting game leaves a save in progress alone ----
# A real save of pelo.ini, held at its flush to disk until its temporary is
# older than any clean-up spares for its age, beside one a killed save left.
printf '1,0\r\n' >pelo.ini.Killed.tmp
touch -d '-2 minutes' pelo.ini.Killed.tmp
rm -f saver.paused saver.go
"$bin/files_slow_save" pelo.ini $'20,0\r\n' saver.paused saver.go >saver.out &
saver=$!
for _ in $(seq 300); do [ -e saver.paused ] && break; sleep 0.1; done
[ -e saver.paused ] || fail "the held save did not start: $(cat saver.out)"
saving=$(find . -maxdepth 1 -name 'pelo.ini.??????.tmp' ! -name pelo.ini.Killed.tmp)
[ -n "$saving" ] && [ -n "$(find "$saving" -mmin +1)" ] || fail "the held save has no old temporary: $saving"
play "$work/saving.txt" && end TERM
[ -e "$saving" ] || fail "a starting game removed a save in progress"
[ -e pelo.ini.Killed.tmp ] && fail "a starting game kept a stale temporary"
touch saver.go
status=0
wait "$saver" || status=$?
[ "$status" = 0 ] || fail "the save beside a starting game failed: $(cat saver.out)"
[ "$(cat pelo.ini)" = $'20,0\r' ] || fail "the save beside a starting game is not whole: $(od -c pelo.ini)"
printf '33,0\r\n' >pelo.ini

# ---- 10: the file named in a #! error; a record that could not be written whole ----
printf '#! --stage 99999\n1 -\n' >bad-stage.txt
"$bin/pelo-sim" --input bad-stage.txt 2>sim.err >/dev/null || true
[ "$(cat sim.err)" = "pelo-sim: bad-stage.txt: #! line: bad stage number: 99999" ] || fail "bad stage: $(cat sim.err)"
(
  failures=0
  ulimit -f 1  # a disk that fills after 1 KiB
  if play "$work/full.txt"; then
    for _ in $(seq 300); do grep -q "not recorded whole" game.err && break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null || fail "the game ended with the disk full"
    grep -q "not recorded whole" game.err || fail "a full disk is not told while the game runs: $(cat game.err)"
    end TERM
    [ "$ended" = 1 ] || fail "a run not recorded whole: exit $ended"
    [ "$(tail -c 1 full.txt | od -An -c | tr -d ' ')" = '\n' ] || fail "the run on a full disk does not end on a whole line"
    verdict=$("$bin/pelo-sim" --input full.txt 2>&1 >/dev/null) || fail "the run on a full disk: $verdict"
  fi
  exit "$failures"
) || failures=$((failures + $?))

# ---- every node made here is a node still ----
for n in "${nodes[@]}"; do
  [ -c "$n" ] || [ -p "$n" ] || fail "$n is no longer a node"
done
ls -l "${nodes[@]}"
[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
echo "all held"
