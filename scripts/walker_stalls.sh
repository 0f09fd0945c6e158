#!/usr/bin/env bash
# Measures how long the computer characters get nowhere, the way a player sees it: the program
# plays itself headless in a few runs with different seeds, and each run's log carries, after each
# match, the running total of the time its computer characters stood within 0.3 of one spot for
# longer than their longest honest stand (the seeker 3 s, a hider 6 s) although they tried to walk
# ("Autoplay computer characters: stuck S s of R s in play (P %)"), and the longest such spells
# ("Autoplay stuck spell: ..."). The totals of the runs are added up and printed with the share, the
# number of matches, the level templates played and the worst spells.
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
    FNR == 1 { n = 0; taking = 0 }
    /^\[info\] Autoplay match [0-9]+: level/ {
        if (n >= per_run) { nextfile }
        n++; matches++
        level = $6; sub(",", "", level)
        templates[(level - 1) % 12 + 1] = 1
        taking = 1; spells[FILENAME] = ""
        next
    }
    taking && /Autoplay computer characters: stuck/ {
        split($0, f, " ")
        stuck[FILENAME] = f[6]; running[FILENAME] = f[9]
        next
    }
    taking && /Autoplay stuck spell:/ {
        line = $0; sub(/^\[info\] Autoplay stuck spell: /, "", line)
        spells[FILENAME] = spells[FILENAME] line "\n"
        next
    }
    { taking = 0 }
    END {
        for (r in stuck) { s += stuck[r]; w += running[r] }
        t = 0; for (k in templates) t++
        printf "%d matches over %d of the 12 level templates\n", matches, t
        share = 0
        if (w > 0) share = 100 * s / w
        printf "computer characters stuck %.1f s of %.1f s in play: %.3f %%\n", s, w, share
        all = ""
        for (r in spells) all = all spells[r]
        if (all != "") {
            printf "worst spells:\n"
            cmd = "sort -t, -k1 -g -r | head -8 | sed \"s/^/  /\""
            printf "%s", all | cmd
            close(cmd)
        }
    }' "$work"/run*.log
