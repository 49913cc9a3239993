#!/bin/bash
# Proves the game's stages clearable with no hints, as a pack author's maps
# are proven: each stage is exported as a Tiled map (pelo-pack export), the
# solver finds a witness for the map (pelo-pack prove, no waypoints), and
# pelo-sim replays the witness to the goal. Prints a table of what each took
# (wall and CPU seconds and peak memory of the prove, nodes expanded, frames
# run, the witness's frames) and the median and worst times.
#
#   bash bench/prove_stages.sh [PROGRAM_DIR [STAGE...]]
#
# PROGRAM_DIR is build/bin unless given; the stages are 1-22, 80, 81 and the
# bonus stages A and B unless given. Exit status 1 when a stage is not proven.
set -u
bin=$(cd "${1:-build/bin}" && pwd)
shift $(( $# > 0 ? 1 : 0 ))
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=($(seq 1 22) 80 81 A B)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stage as pelo-pack export takes it.
stage_of() { case $1 in A|B) echo "--bonus $1" ;; *) echo "--stage $1" ;; esac; }

printf '| stage | proven | wall s | CPU s | expanded | frames run | peak MiB | witness frames |\n'
printf '|---|---|---:|---:|---:|---:|---:|---:|\n'
failed=0
: > "$work/times"
for stage in "${stages[@]}"; do
    map="$work/stage$stage.tmx" report="$work/$stage.log" cost="$work/$stage.cost"
    # shellcheck disable=SC2046
    if "$bin/pelo-pack" export $(stage_of "$stage") "$map" 2> "$report" &&
        /usr/bin/time -f '%e %U %S %M' -o "$cost" "$bin/pelo-pack" prove "$map" > "$report" 2>&1 &&
        (cd "$work" && "$bin/pelo-sim" --input "stage$stage.witness" > /dev/null 2>> "$report"); then
        proven=yes
    else
        proven=no
        failed=1
    fi
    read -r wall user sys kib < <(tail -n 1 "$cost" 2> /dev/null) || true
    cpu=$(awk -v u="${user:-0}" -v s="${sys:-0}" 'BEGIN { printf "%.2f", u + s }')
    expanded=$(sed -n 's/.*(\([0-9]*\) expanded.*/\1/p' "$report")
    frames=$(sed -n 's/.* expanded, \([0-9]*\) frames run.*/\1/p' "$report")
    witnessFrames=$(sed -n 's/.* in \([0-9]*\) frames (.*/\1/p' "$report")
    printf '| %s | %s | %.2f | %s | %s | %s | %s | %s |\n' "$stage" "$proven" "${wall:-0}" "$cpu" \
        "${expanded:--}" "${frames:--}" "$(( ${kib:-0} / 1024 ))" "${witnessFrames:--}"
    echo "${wall:-0} $cpu" >> "$work/times"
done
# Median and worst of a column of numbers.
summary() {
    sort -g | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "median %.2f s, worst %.2f s", m, v[NR] }'
}
echo
echo "wall: $(cut -d' ' -f1 "$work/times" | summary); CPU: $(cut -d' ' -f2 "$work/times" | summary)"
exit $failed
