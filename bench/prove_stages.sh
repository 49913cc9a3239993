#!/bin/bash
# Proves the game's stages clearable with no hints: for each, the search finds
# keys that reach its goal, and pelo-sim replays them to the goal. Prints a
# table of what each took (wall and CPU seconds, nodes expanded, frames run,
# peak memory, the witness's frames) and the median and worst times.
#
#   bash bench/prove_stages.sh [PROGRAM_DIR [STAGE...]]
#
# PROGRAM_DIR is build/bin unless given; the stages are 1-22, 80, 81 and the
# bonus stages A and B unless given. Exit status 1 when a stage is not proven.
set -u
bin=${1:-build/bin}
shift $(( $# > 0 ? 1 : 0 ))
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=($(seq 1 22) 80 81 A B)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Where a stage starts, as pelo-sim and pelo-replayfind take it.
start_of() { case $1 in A|B) echo "--bonus $1" ;; *) echo "--stage $1" ;; esac; }

printf '| stage | proven | wall s | CPU s | expanded | frames run | peak MiB | witness frames |\n'
printf '|---|---|---:|---:|---:|---:|---:|---:|\n'
failed=0
: > "$work/times"
for stage in "${stages[@]}"; do
    witness="$work/$stage.txt" report="$work/$stage.log"
    # shellcheck disable=SC2046
    if "$bin/pelo-replayfind" $(start_of "$stage") goal --stats -o "$witness" 2> "$report" &&
        "$bin/pelo-sim" $(start_of "$stage") --input "$witness" > /dev/null 2>> "$report"; then
        proven=yes
    else
        proven=no
        failed=1
    fi
    wall=$(sed -n 's/^cost: \([0-9.]*\) s wall.*/\1/p' "$report")
    cpu=$(sed -n 's/^cost: .* wall, \([0-9.]*\) s cpu.*/\1/p' "$report")
    mem=$(sed -n 's/^cost: .* cpu, \([0-9]*\) MiB.*/\1/p' "$report")
    expanded=$(sed -n 's/^search: \([0-9]*\) expanded.*/\1/p' "$report")
    frames=$(sed -n 's/^search: .* expanded, \([0-9]*\) frames run.*/\1/p' "$report")
    witnessFrames=$(sed -n 's/^cleared in \([0-9]*\) frames/\1/p' "$report")
    printf '| %s | %s | %.2f | %.2f | %s | %s | %s | %s |\n' "$stage" "$proven" "${wall:-0}" "${cpu:-0}" \
        "${expanded:--}" "${frames:--}" "${mem:--}" "${witnessFrames:--}"
    echo "${wall:-0} ${cpu:-0}" >> "$work/times"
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
