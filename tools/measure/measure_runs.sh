#!/usr/bin/env bash
# Time and peak memory of pelo-sim --input for runs a stranger could send,
# each as large as the limits let it be (pelo-sim --help gives them) or past
# them: every kind of line repeated to the size limit, a million frames held,
# the largest #state, a run shaped like a recorded one, and runs that ask for
# more (a file one byte too large, 2^31 frames). Prints one row a run: its
# size, CPU seconds (and wall-clock seconds, which a busy machine stretches),
# peak resident memory, that memory over the file's size (for files of a
# MiB and more), and what pelo-sim said first.
# Goals: every run ends (played or refused) within 60 CPU seconds on the
# 2-core machine CI uses, in at most 16 MB plus 10 times its file.
# Usage: tools/measure/measure_runs.sh BUILD_BIN_DIR
set -euo pipefail
sim=$(cd "$1" && pwd)/pelo-sim
limit=$("$sim" --help | sed -n 's/.*refused beyond \([0-9]*\) MiB a file.*/\1/p')
[ -n "$limit" ] || { echo "cannot read the file limit from pelo-sim --help"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - "$((limit << 20))" <<'PY'
import sys
size = int(sys.argv[1])

def fill(name, unit, head=""):
    with open(name, "w") as f:
        f.write(head + unit * ((size - len(head)) // len(unit)))

fill("zero-holds", "0 -\n")
fill("readings", "at 1\n")
fill("ticks", "tick\n")
fill("stage-entries", "stage\n")
fill("sticks", "stick 0 0 0\n")
fill("expectations", "#expect " + "HeroX=0 " * 2000 + "\n", "1 -\n")
fill("checkpoints", "#path 0 " + "0000 " * 3000 + "\n")
with open("million-frames", "w") as f:
    f.write("1 R\n" * 1000000)
with open("largest-state", "w") as f:
    f.write('1 -\n#state {"A":[' + "1," * 32000 + "1]}\n")
# Shaped like a run the window records: a reading, a frame, now and then a tick.
with open("recorded-shape", "w") as f:
    f.write("#! --stage 0 --clock 0\n")
    out, clock = [], 0
    for frame in range(900000):
        clock += 33
        out.append(f"at {clock}\n1 R\n" + ("tick\n" if frame % 5 < 2 else ""))
    f.write("".join(out))
with open("one-byte-too-large", "w") as f:
    f.write("\n" * (size + 1))
with open("frames-2-31", "w") as f:
    f.write("#! --frames 2147483648\n1 -\n")
with open("hold-2-31", "w") as f:
    f.write("2147483648 R\n")
PY

printf '%-20s %10s %6s %6s %8s %6s  %s\n' run bytes cpu-s wall-s peak-MB x-file "what pelo-sim said first"
missed=0
for run in zero-holds readings ticks stage-entries sticks expectations checkpoints million-frames largest-state \
  recorded-shape one-byte-too-large frames-2-31 hold-2-31; do
  bytes=$(stat -c %s "$run")
  /usr/bin/time -f '%U %S %e %M' -o time.txt "$sim" --input "$run" >/dev/null 2>said.txt || true
  read -r user system wall kb < <(tail -1 time.txt)
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
  said=$(head -1 said.txt | cut -c1-60)
  ratio=$(awk -v kb="$kb" -v b="$bytes" 'BEGIN { if (b >= 2^20) printf "%.1f", kb * 1024 / b; else print "-" }')
  printf '%-20s %10d %6.2f %6.2f %8.1f %6s  %s\n' "$run" "$bytes" "$cpu" "$wall" \
    "$(awk -v kb="$kb" 'BEGIN { print kb / 1024 }')" "$ratio" "${said:-(nothing)}"
  if awk -v s="$cpu" -v kb="$kb" -v b="$bytes" 'BEGIN { exit !(s > 60 || kb * 1024 > 16 * 2^20 + 10 * b) }'; then
    echo "  missed a goal"
    missed=1
  fi
done
exit "$missed"
