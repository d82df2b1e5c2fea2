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
# CRASHPOINTS_RANDOM=N kills the session N times instead, each at a random moment of its run (a
# SIGKILL from outside, as a phone's task killer does), CRASHPOINTS_JOBS at a time (default 8),
# and checks that each restart shows the first state or the state after some commit, whole.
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

if [ -n "${CRASHPOINTS_RANDOM:-}" ]; then
    # Every state a kill may leave: the first one and the one after each commit.
    for k in $(awk '{print $2}' "$work/steps" | sort -n | uniq) "$(awk 'NR == 1 {print $2 - 1}' "$work/steps")"; do
        state_after "$k" >>"$work/valid"
    done
    started=$(date +%s%N)
    fresh "$work/whole"
    session "$work/whole" ""
    length=$(( ($(date +%s%N) - started) / 1000000 ))
    echo "random kills: a whole session takes $length ms"
    jobs=${CRASHPOINTS_JOBS:-8}
    awk -v n="$CRASHPOINTS_RANDOM" -v ms="$length" 'BEGIN { srand(7); for (i = 1; i <= n; i++) printf "%d %.3f\n", i, rand() * ms / 1000 }' >"$work/moments"
    one_kill() { # I SECONDS
        dir="$work/random-$1"
        fresh "$dir"
        (exec 2>/dev/null; cd "$dir" && timeout -s KILL "$2" "$bin" --headless --resources \
            "$resources" --seed 7 --clock 1767225600 --data "$dir" --script "$script" \
            >"$dir.log" 2>&1 || :)
        got=$(restart "$dir")
        if ! grep -qx "$got" "$work/valid"; then
            echo "kill $1 at $2 s: state $got is no state the session passes through"
            cp -r "$dir" "${TMPDIR:-/tmp}/mirumoko-randomkill-$1" 2>/dev/null || true
            echo bad >>"$work/bad"
        fi
        rm -rf "$dir" "$dir.log"
    }
    while read -r i at; do
        one_kill "$i" "$at" &
        if [ $((i % jobs)) -eq 0 ]; then wait; fi
    done <"$work/moments"
    wait
    bad=$(cat "$work/bad" 2>/dev/null | wc -l)
    echo "random kills: $bad of $CRASHPOINTS_RANDOM restarts lose or double something"
    [ "$bad" -eq 0 ]
    exit
fi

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
