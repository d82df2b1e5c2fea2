#!/bin/sh
# Kills the game at every disk-changing step of a scripted session in turn, restarts it on what
# was left, and checks that the saved files are then those after the last whole commit before
# the kill or after the commit it cut short: never a mix, so no coin or cat is lost or counted
# twice. Needs a built game (make build).
#
#   tools/crashpoints.sh [SCRIPT] [FROM-STEP] [TO-STEP]
#
# SCRIPT defaults to a first session with four catches (scripts/play/catch-before-kill.txt).
# CRASHPOINTS_DATA=DIR starts every run from a copy of DIR (scripts/play/shop.data for the shop).
set -eu
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
bin=$(absolute "${MIRUMOKO_BIN:-build/mirumoko}")
script=$(absolute "${1:-scripts/play/catch-before-kill.txt}")
resources=$(absolute build/resources)
seed_data=${CRASHPOINTS_DATA:+$(absolute "$CRASHPOINTS_DATA")}
work=$(mktemp -d "${TMPDIR:-/tmp}/mirumoko-crashpoints.XXXXXX")
trap 'rm -rf "$work"' EXIT

fresh() { # DATA: an empty data folder, or a copy of CRASHPOINTS_DATA
    mkdir "$1"
    if [ -n "$seed_data" ]; then cp -r "$seed_data"/. "$1"; fi
}
session() { # DATA FAULT: the session, killed at the fault's step; its screenshots stay in DATA
    # (The subshell's own stderr takes the shell's note of the kill.)
    (exec 2>/dev/null; cd "$1" && MIRUMOKO_WRITE_FAULT=$2 "$bin" --headless --resources \
        "$resources" --seed 7 --clock 1767225600 --data "$1" --script "$script" >"$1.log" 2>&1 ||
        :)
}
restart() { # DATA: a start on what was left; prints the saved state, or LEFTOVER
    "$bin" --headless --resources "$resources" --seed 8 --clock 1767229300 --data "$1" \
        --frames 2 >>"$1.log" 2>&1 || true
    if ls "$1" | grep -q -e '\.tmp-' -e '^commit\.journal$'; then
        echo LEFTOVER
        return
    fi
    (cd "$1" && for f in $(ls | grep '\.plist$'); do echo "== $f"; cat "$f"; done) | sha1sum |
        cut -c1-12
}

fresh "$work/trace"
session "$work/trace" trace
grep '^write-fault: step' "$work/trace.log" | awk '{print $3, $5}' >"$work/steps"
steps=$(wc -l <"$work/steps")
commits=$(awk '{print $2}' "$work/steps" | sort -n | uniq | wc -l)
echo "session: $steps disk-changing steps in $commits writes and commits"

# The state after each commit K: killed at the first step of the next one.
state_after() { # K
    if [ ! -f "$work/after-$1" ]; then
        next=$(awk -v k="$1" '$2 > k {print $1; exit}' "$work/steps")
        dir="$work/ref-$1"
        fresh "$dir"
        if [ -n "$next" ]; then session "$dir" "kill:$next"; else session "$dir" ""; fi
        restart "$dir" >"$work/after-$1"
        rm -rf "$dir"
    fi
    cat "$work/after-$1"
}

from=${2:-1}
to=${3:-$steps}
bad=0
tried=0
n=$from
while [ "$n" -le "$to" ]; do
    k=$(awk -v n="$n" '$1 == n {print $2}' "$work/steps")
    dir="$work/kill-$n"
    fresh "$dir"
    session "$dir" "kill:$n"
    got=$(restart "$dir")
    old=$(state_after $((k - 1)))
    new=$(state_after "$k")
    tried=$((tried + 1))
    if [ "$got" != "$old" ] && [ "$got" != "$new" ]; then
        bad=$((bad + 1))
        echo "step $n (commit $k): state $got is neither the old $old nor the new $new"
        cp -r "$dir" "${TMPDIR:-/tmp}/mirumoko-crashpoint-$n" 2>/dev/null || true
    fi
    rm -rf "$dir" "$dir.log"
    n=$((n + 1))
done
echo "crash points: $bad of $tried lose or double something"
[ "$bad" -eq 0 ]
