#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# startup_bench.sh [BUILD_DIR] [ROUNDS]: how much the game's start-up costs next to a bare
# Qt Widgets program of its shape (tools/bench/bare_window.cpp, built as
# tools/bench/tarv-bare-window). Both run on a private X server, in turns (the order
# alternates), ROUNDS times (at least 9, 11 unless given), after one unmeasured run each.
# A run measures the time from the start to the first mapped window and, once the dialog
# over it is up and has had time to paint, the peak memory (VmHWM) and the CPU time
# used. Prints every round, the medians and the game's ratios to the bare program.
# Other work on the machine blurs the figures: measure when `uptime` shows a low load.
set -euo pipefail
export LC_ALL=C
build=$(realpath "${1:-build}")
rounds=${2:-11}
game=$build/ui/tarv
bare=$build/tools/bench/tarv-bare-window
for program in "$game" "$bare"; do
  [ -x "$program" ] || { echo "no $program: build the project first" >&2; exit 1; }
done
((rounds >= 9)) || { echo "at least 9 rounds" >&2; exit 1; }

unset DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
mkdir "$work/run"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A sleep without a process of its own: the poll must not compete with the program.
mkfifo "$work/never"
exec {never}<>"$work/never"
nap() { read -r -t "$1" -u "$never" _ || true; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; nap 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# The moment of every top-level window mapped on the screen, one per line.
: >"$work/maps"
(stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
  if [[ $line == MapNotify* ]]; then printf '%s\n' "$EPOCHREALTIME"; fi
done >>"$work/maps") &
pids+=($!)
nap 0.5

# run PROGRAM: prints the milliseconds to its first mapped window, its peak memory in kB
# and its CPU milliseconds, once both of its windows are up.
run() {
  local program=$1 maps before started pid cpu first hwm
  mapfile -t maps <"$work/maps"
  before=${#maps[@]}
  cd "$work/run"
  started=$EPOCHREALTIME
  "$program" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1000); do
    mapfile -t maps <"$work/maps"
    ((${#maps[@]} >= before + 2)) && break
    nap 0.02
  done
  ((${#maps[@]} >= before + 2)) || { echo "$program showed no window and dialog" >&2; exit 1; }
  nap 0.5
  hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  # Nanoseconds on a CPU, of every thread.
  cpu=$(cat /proc/"$pid"/task/*/schedstat | awk '{ ns += $1 } END { print ns }')
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  first=${maps[before]}
  awk -v s="$started" -v f="$first" -v k="$hwm" -v ns="$cpu" \
    'BEGIN { printf "%.1f %d %.1f\n", (f - s) * 1000, k, ns / 1e6 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "game: $game"
echo "bare: $bare"
echo "load before: $(uptime | sed 's/.*load average: //')"
run "$bare" >/dev/null
run "$game" >/dev/null
: >"$work/bare.txt"
: >"$work/game.txt"
printf '%5s  %8s %8s  %8s %8s  %8s %8s\n' round "bare ms" "game ms" "bare kB" "game kB" "bare cpu" "game cpu"
for ((round = 1; round <= rounds; round++)); do
  if ((round % 2)); then
    b=$(run "$bare")
    g=$(run "$game")
  else
    g=$(run "$game")
    b=$(run "$bare")
  fi
  echo "$b" >>"$work/bare.txt"
  echo "$g" >>"$work/game.txt"
  read -r bms bkb bcpu <<<"$b"
  read -r gms gkb gcpu <<<"$g"
  printf '%5d  %8s %8s  %8s %8s  %8s %8s\n' "$round" "$bms" "$gms" "$bkb" "$gkb" "$bcpu" "$gcpu"
done
echo "load after: $(uptime | sed 's/.*load average: //')"

column_median() { awk -v c="$2" '{ print $c }' "$work/$1.txt" | median; }
bms=$(column_median bare 1)
gms=$(column_median game 1)
bkb=$(column_median bare 2)
gkb=$(column_median game 2)
bcpu=$(column_median bare 3)
gcpu=$(column_median game 3)
awk -v bms="$bms" -v gms="$gms" -v bkb="$bkb" -v gkb="$gkb" -v bcpu="$bcpu" -v gcpu="$gcpu" -v n="$rounds" 'BEGIN {
  printf "medians of %d rounds         bare      game   game/bare\n", n
  printf "first window mapped (ms)  %8.1f  %8.1f   %.2f\n", bms, gms, gms / bms
  printf "peak memory (kB)          %8d  %8d   %.2f\n", bkb, gkb, gkb / bkb
  printf "CPU until settled (ms)    %8.1f  %8.1f   %.2f\n", bcpu, gcpu, gcpu / bcpu
}'
