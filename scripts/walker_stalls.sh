#!/usr/bin/env bash
# Measures how often the computer characters freeze on their way: the program plays itself
# headless in a few runs with different seeds, and each run's log carries the running total of
# the time its computer walkers (hiders in Move, the seeker in Seek) spent standing still for
# longer than 3 s ("Autoplay walkers: stalled S s of W s walking (P %)"). The totals of the runs
# are added up and printed with the share, the number of matches and the level templates played.
#
#   scripts/walker_stalls.sh [program] [matches]      (defaults: build/debug/peekaboo, 120)
set -euo pipefail
program=${1:-build/debug/peekaboo}
matches=${2:-120}
runs=4
per_run=$(((matches + runs - 1) / runs))
# A match averages under 2000 frames at 0.02 s a frame; the run stops once it has played its share.
frames=$((per_run * 2500))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pids=()
for i in $(seq 1 $runs); do
    "$program" --headless --autoplay --fixed-dt 0.02 --seed $((100 + i)) --data-dir "$work/data$i" \
        --frames "$frames" >"$work/run$i.log" 2>&1 &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

awk -v per_run="$per_run" '
    FNR == 1 { n = 0 }
    /^\[info\] Autoplay match [0-9]+: level/ {
        if (n >= per_run) { nextfile }
        n++; matches++
        level = $6; sub(",", "", level)
        templates[(level - 1) % 12 + 1] = 1
        getline line
        if (line ~ /Autoplay walkers: stalled/) {
            split(line, f, " ")
            stalled[FILENAME] = f[5]; walking[FILENAME] = f[8]
        }
    }
    END {
        for (r in stalled) { s += stalled[r]; w += walking[r] }
        t = 0; for (k in templates) t++
        printf "%d matches over %d of the 12 level templates\n", matches, t
        share = 0
        if (w > 0) share = 100 * s / w
        printf "walkers stalled %.1f s of %.1f s walking: %.3f %%\n", s, w, share
    }' "$work"/run*.log
