#!/usr/bin/env bash
# Measures the whole program against the floor (bench/floor/Floor.cpp: plain SDL opening the
# same window, loading one picture and one font and drawing them) in one run, and prints a
# table with every figure as a ratio to the floor and the command that measured it.
#
#   bench/program-bench.sh [BUILD_DIR]          (make bench-program runs it on build/)
#
# Window figures run under xvfb-run when there is no display. SCRIPTS names the play scripts
# whose busiest frames are measured in the window (default: four screens' worth); IDLE the
# seconds of idle measured (default 10). Takes about four minutes.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
game=${GAME:-"$build/mirumoko"}
floor="$build/bench/mirumoko-floor"
year_data_tool="$build/bench/mirumoko-year-data"
resources="$build/resources"
picture="$resources/ja/images/splash.png"
font=$(fc-match -f '%{file}' ':lang=ja')
idle=${IDLE:-10}
scripts=${SCRIPTS:-"first-session stroll puzzle-tutorial-and-game albums album-card-share"}
# The design's own size: what a phone of the design's shape draws. SCALE=0.5 for a smaller window.
scale=${SCALE:-1}
seed=7
clock=1767225600
work=$(mktemp -d /tmp/mirumoko-program-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

for needed in "$game" "$floor" "$year_data_tool" "$picture" "$font"; do
    [ -e "$needed" ] || { echo "program-bench: missing $needed (make build first)" >&2; exit 1; }
done

# Window runs need a display; Xvfb gives one when there is none.
window() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        xvfb-run -a -s "-screen 0 1280x1200x24" "$@"
    fi
}

# A play script without its screenshots: they draw a second frame and encode a file, which is
# not what a player waits for.
plain() {
    grep -v '^screenshot' "$root/scripts/play/$1.txt" > "$work/$1.txt"
    echo "$work/$1.txt"
}

# A fresh data folder for a script (the shop script brings its own player).
data_for() {
    rm -rf "$work/data-$1"
    if [ -d "$root/scripts/play/$1.data" ]; then
        cp -r "$root/scripts/play/$1.data" "$work/data-$1"
    else
        mkdir -p "$work/data-$1"
    fi
    echo "$work/data-$1"
}

rows=()
row() { rows+=("| $1 | $2 | $3 | $4 | \`$5\` |"); }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f x", a / b; else print "-" }'; }

# CPU of every thread of a process over `idle` seconds, after `settle` seconds, in percent of
# one core. The process is started by the given command and ended afterwards.
cpu_percent() {
    local settle=$1
    shift
    "$@" > "$work/cpu.log" 2>&1 &
    local pid=$!
    sleep "$settle"
    # The real process under xvfb-run: the newest child that is the game or the floor.
    local target
    target=$(pgrep -n -f -- "$work/cpu-marker" || echo "$pid")
    local t0 t1
    t0=$(cpu_ns "$target")
    sleep "$idle"
    t1=$(cpu_ns "$target")
    kill "$target" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v a="$t0" -v b="$t1" -v s="$idle" 'BEGIN { printf "%.2f", (b - a) / 1e9 / s * 100 }'
}
# Nanoseconds on a processor of every thread of a process (a still screen costs a few clock
# ticks in ten seconds, too few to count by ticks).
cpu_ns() {
    cat "/proc/$1/task/"*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'
}

echo "program-bench: floor and game, one run ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg))" >&2

# --- idle CPU in a window ---
# The pot screen after a first session, simmering (steam rising); nothing touched.
idle_data=$(data_for idle)
"$game" --headless --seed $seed --clock $clock --data "$idle_data" \
    --script "$(plain first-session)" > /dev/null 2>&1
printf 'wait %s\nquit\n' $((idle + 30)) > "$work/cpu-marker-idle.txt"
game_idle=$(cpu_percent 12 window "$game" --scale $scale --data "$idle_data" \
    --script "$work/cpu-marker-idle.txt")
floor_draw=$(cpu_percent 5 window "$floor" --picture "$picture" --font "$font" --scale $scale \
    --seconds $((idle + 30)) --frame-times "$work/cpu-marker-floor.txt")
floor_wait=$(cpu_percent 5 window "$floor" --picture "$picture" --font "$font" --scale $scale \
    --wait --seconds $((idle + 30)) --frame-times "$work/cpu-marker-floorwait.txt")
row "idle pot screen in a window, CPU of one core (all threads)" "$game_idle %" \
    "$floor_draw % redrawing at 60 fps; $floor_wait % waiting" "$(ratio "$game_idle" "$floor_draw")" \
    "mirumoko --scale $scale --script (wait) after first-session; floor --seconds"
# The settings screen after the same session: nothing moves there. The tap waits for the
# splash to give way to the pot screen (a tap on the splash reaches no tab).
still_data=$(data_for still)
cp -r "$idle_data/." "$still_data"
printf 'wait 6\ntap 542 1041\nwait %s\nquit\n' $((idle + 30)) > "$work/cpu-marker-still.txt"
game_still=$(cpu_percent 12 window "$game" --scale $scale --data "$still_data" \
    --script "$work/cpu-marker-still.txt")
row "settings screen in a window (nothing moving), CPU of one core" "$game_still %" \
    "$floor_draw % redrawing at 60 fps; $floor_wait % waiting" "$(ratio "$game_still" "$floor_draw")" \
    "mirumoko --scale $scale --script (wait 6, tap settings, wait) after first-session"

# --- first frame ---
first_frame() { awk 'NR == 1 { print $3 }' "$1"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# In a window: the game (on a folder as a first start finds it) and the floor in turn, the
# median of `firsts` runs each; one run on a loaded machine is off by tens of ms.
firsts=${FIRSTS:-5}
: > "$work/first-window-all.txt"
: > "$work/floor-first-window-all.txt"
for _ in $(seq "$firsts"); do
    window "$game" --scale $scale --data "$(data_for first)" --frames 1 \
        --frame-times "$work/first-window.txt" > /dev/null 2>&1
    first_frame "$work/first-window.txt" >> "$work/first-window-all.txt"
    window "$floor" --picture "$picture" --font "$font" --scale $scale --frames 1 \
        --frame-times "$work/floor-first-window.txt" > /dev/null 2>&1
    first_frame "$work/floor-first-window.txt" >> "$work/floor-first-window-all.txt"
done
gw=$(median < "$work/first-window-all.txt")
fw=$(median < "$work/floor-first-window-all.txt")
row "first frame in a window (ms from start, median of $firsts)" "$gw" "$fw" "$(ratio "$gw" "$fw")" \
    "mirumoko --frames 1 --frame-times F; floor --frames 1"
"$game" --headless --data "$(data_for firsth)" --frames 1 \
    --frame-times "$work/first-headless.txt" > /dev/null 2>&1
"$floor" --headless --picture "$picture" --font "$font" --frames 1 \
    --frame-times "$work/floor-first-headless.txt" > /dev/null 2>&1
gh=$(first_frame "$work/first-headless.txt")
fh=$(first_frame "$work/floor-first-headless.txt")
row "first frame headless (ms from start)" "$gh" "$fh" "$(ratio "$gh" "$fh")" \
    "mirumoko --headless --frames 1 --frame-times F; floor --headless --frames 1"

# --- a headless start and stop: wall time, libraries, synced writes ---
# Each run starts on a folder as a first start finds it (empty), shows one frame and stops;
# the game and the floor in turn, the median of `starts` runs each.
starts=${STARTS:-11}
start_ms() { # COMMAND...: ms from start to exit
    local t0 t1
    t0=$(date +%s%N)
    "$@" > /dev/null 2>&1 || true
    t1=$(date +%s%N)
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f\n", (b - a) / 1e6 }'
}
: > "$work/start-game.txt"
: > "$work/start-floor.txt"
for _ in $(seq "$starts"); do
    start_data=$(data_for start)
    start_ms "$game" --headless --data "$start_data" --frames 1 >> "$work/start-game.txt"
    start_ms "$floor" --headless --picture "$picture" --font "$font" --frames 1 \
        >> "$work/start-floor.txt"
done
gs=$(median < "$work/start-game.txt")
fs=$(median < "$work/start-floor.txt")
row "headless start to the first frame and stop, wall ms (median of $starts)" "$gs" "$fs" \
    "$(ratio "$gs" "$fs")" "mirumoko --headless --data (empty) --frames 1; floor --headless --frames 1"
# Every library the loader initialises, those opened at run time too.
libraries() { LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -c 'calling init:' || true; }
gl=$(libraries "$game" --headless --data "$(data_for libs)" --frames 1)
fl=$(libraries "$floor" --headless --picture "$picture" --font "$font" --frames 1)
row "libraries loaded, headless start and stop" "$gl" "$fl" "$(ratio "$gl" "$fl")" \
    "LD_DEBUG=files mirumoko --headless --frames 1 | grep -c 'calling init:'"
if command -v strace > /dev/null; then
    # A later start: the reminders and preferences of the first are there to be replaced.
    synced_data=$(data_for synced)
    printf 'wait 1\nquit\n' > "$work/start-quit.txt"
    "$game" --headless --data "$synced_data" --script "$work/start-quit.txt" > /dev/null 2>&1
    synced() { strace -f -e trace=fsync,fdatasync -o "$work/synced.txt" "$@" > /dev/null 2>&1 || true
               grep -cE '(fsync|fdatasync)\(' "$work/synced.txt" || true; }
    gy=$(synced "$game" --headless --data "$synced_data" --script "$work/start-quit.txt")
    fy=$(synced "$floor" --headless --picture "$picture" --font "$font" --frames 60)
    row "synced writes (fsync), a later headless start and quit" "$gy" "$fy" "-" \
        "strace -f -e trace=fsync,fdatasync mirumoko --headless --script (wait 1, quit)"
fi

# --- busiest frame per screen in a window ---
window "$floor" --picture "$picture" --font "$font" --scale $scale --frames 600 \
    --frame-times "$work/floor-busy.txt" > /dev/null 2>&1
floor_busy=$(awk 'NR > 1 && $2 > m { m = $2 } END { printf "%.1f", m }' "$work/floor-busy.txt")
for s in $scripts; do
    window "$game" --scale $scale --seed $seed --clock $clock --data "$(data_for "$s")" \
        --script "$(plain "$s")" --frame-times "$work/busy-$s.txt" > /dev/null 2>&1 || true
    # The frame a screen is built in still counts for the screen before it.
    while read -r screen most frame; do
        row "busiest frame in a window, $screen ($s.txt, frame $frame), main-thread CPU ms" \
            "$most" "$floor_busy" "$(ratio "$most" "$floor_busy")" \
            "mirumoko --scale $scale --script $s.txt --frame-times F"
    done < <(awk '$2 > most[$4] { most[$4] = $2; at[$4] = $1 }
                  END { for (s in most) printf "%s %.1f %d\n", s, most[s], at[s] }' \
                 "$work/busy-$s.txt" | sort)
done

# --- a year of data at --scale 1: 10,000 waiting cats ---
# The player of the first session with a cats' schedule of 10,000 waiting arrivals (1.56 MB of
# "timeschedule.plist", as much as one simmer rolls) in an eight-hour simmer, started once so
# that its copies hold the files, as after any start. Then, in a window at --scale 1: the
# splash builds the pot screen (the splash's last frame), the game goes to the background (its
# save), ten years pass away and it comes back (the busiest frame of the second after, in which
# the pot screen is built again and catches up). The floor's busiest frame at the same scale.
year_start=$((clock + 36000))
year_data=$(data_for year)
"$game" --headless --seed $seed --clock $clock --data "$year_data" \
    --script "$(plain first-session)" > /dev/null 2>&1
"$year_data_tool" "$year_data" "$year_start" > /dev/null
"$game" --headless --clock $((year_start + 5)) --data "$year_data" --frames 1 > /dev/null 2>&1
year_wait=8
printf 'wait %s\nbackground\nwait 1\nclock +%s\nforeground\nwait 4\nquit\n' \
    $year_wait $((10 * 365 * 24 * 3600)) > "$work/year.txt"
window "$game" --scale 1 --seed $seed --clock $((year_start + 10)) --data "$year_data" \
    --script "$work/year.txt" --frame-times "$work/busy-year.txt" > /dev/null 2>&1 || true
window "$floor" --picture "$picture" --font "$font" --scale 1 --frames 600 \
    --frame-times "$work/floor-busy-1.txt" > /dev/null 2>&1
floor_busy_1=$(awk 'NR > 1 && $2 > m { m = $2 } END { printf "%.1f", m }' "$work/floor-busy-1.txt")
# The script runs on frame time: the background comes in the frame after year_wait seconds,
# the foreground one second later.
away=$((year_wait * 60 + 1))
back=$((away + 60))
read -r build_frame build_ms < <(awk '$4 == "splash" { f = $1; m = $2 }
                                      END { printf "%d %.1f\n", f, m }' "$work/busy-year.txt")
away_ms=$(awk -v f=$away '$1 == f { printf "%.1f", $2 }' "$work/busy-year.txt")
read -r back_frame back_ms < <(awk -v a=$back '$1 >= a && $1 < a + 60 && $2 > m { m = $2; f = $1 }
                                    END { printf "%d %.1f\n", f, m }' "$work/busy-year.txt")
year_command="mirumoko --scale 1 --script year.txt --frame-times F (10,000 cats, mirumoko-year-data)"
row "a year of data at --scale 1: the pot screen's build (frame $build_frame), main-thread CPU ms" \
    "$build_ms" "$floor_busy_1" "$(ratio "$build_ms" "$floor_busy_1")" "$year_command"
row "a year of data at --scale 1: the background's save (frame $away), main-thread CPU ms" \
    "$away_ms" "$floor_busy_1" "$(ratio "$away_ms" "$floor_busy_1")" "$year_command"
row "a year of data at --scale 1: back after ten years away (frame $back_frame), main-thread CPU ms" \
    "$back_ms" "$floor_busy_1" "$(ratio "$back_ms" "$floor_busy_1")" "$year_command"

# --- headless: peak memory and game seconds per second ---
session=$(plain first-session)
/usr/bin/time -f '%M %e' -o "$work/game-time.txt" "$game" --headless --seed $seed \
    --clock $clock --data "$(data_for headless)" --script "$session" \
    --frame-times "$work/headless.txt" > /dev/null 2>&1
frames=$(wc -l < "$work/headless.txt")
/usr/bin/time -f '%M %e' -o "$work/floor-time.txt" "$floor" --headless --picture "$picture" \
    --font "$font" --frames "$frames" > /dev/null 2>&1
read -r game_kb game_s < "$work/game-time.txt"
read -r floor_kb floor_s < "$work/floor-time.txt"
row "peak memory headless, first session (MB)" "$((game_kb / 1024))" "$((floor_kb / 1024))" \
    "$(ratio "$game_kb" "$floor_kb")" "/usr/bin/time -f %M mirumoko --headless --script first-session"
game_rate=$(awk -v f="$frames" -v s="$game_s" 'BEGIN { printf "%.0f", f / 60 / (s > 0 ? s : 0.01) }')
floor_rate=$(awk -v f="$frames" -v s="$floor_s" 'BEGIN { printf "%.0f", f / 60 / (s > 0 ? s : 0.01) }')
row "headless game seconds per second, first session ($frames frames)" "$game_rate" \
    "$floor_rate" "$(ratio "$floor_rate" "$game_rate") slower" \
    "/usr/bin/time mirumoko --headless --script first-session; floor --headless --frames $frames"

echo "| measure | game | floor | ratio | command |"
echo "|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
