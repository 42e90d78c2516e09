#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# table_processes_test.sh SERVER BOT WORK: tarv-server and three guests, each a process of its
# own, on loopback: two in English, one in Russian. They play whole deals with Play, Drop,
# Open, + and -, answer the questions Yes and No in turn; one guest drops his connection and
# comes back by his token, another lets a turn run out. Every guest checks every view for a
# card its seat may not see; the table's history must hold every deal they saw.
set -euo pipefail
server=$1 bot=$2 work=$3
deals=12
rm -rf "$work"
mkdir -p "$work"
log=$work/server.log

"$server" --listen 127.0.0.1 --port 0 --tables 1 --seats-for-people 3 --turn-time 10 --folder "$work/state" \
  2>"$log" &
server_pid=$!
cleanup() { kill "$server_pid" 2>/dev/null || true; }
trap cleanup EXIT

for _ in $(seq 100); do
  grep -q "listening on port" "$log" && break
  sleep 0.1
done
port=$(sed -n 's/^tarv-server: listening on port \([0-9]*\)$/\1/p' "$log")
code=$(sed -n 's/^table 1: join code \([A-Z0-9]*\),.*/\1/p' "$log")
[ -n "$port" ] && [ -n "$code" ] || { cat "$log"; echo "the server did not start"; exit 1; }

# One after the other, so that Anna sits in seat 1, Boris in seat 2 and Carl in seat 3.
timeout 120 "$bot" "$port" "$code" Anna en "$deals" --rejoin-after 3 >"$work/anna.out" 2>&1 &
anna=$!
sleep 0.5
timeout 120 "$bot" "$port" "$code" Boris ru "$deals" --sleep-turn 4 >"$work/boris.out" 2>&1 &
boris=$!
sleep 0.5
timeout 120 "$bot" "$port" "$code" Carl en "$deals" >"$work/carl.out" 2>&1 &
carl=$!
status=0
for pid in $anna $boris $carl; do wait "$pid" || status=1; done
kill -TERM "$server_pid"
wait "$server_pid" || status=1
trap - EXIT
cat "$work"/*.out
grep -E "ran out of time|taken back|lost its connection" "$log" || true
((status == 0)) || { tail -40 "$log"; echo "a guest or the server failed"; exit 1; }
grep -q "seat 2 ran out of time" "$log" || { echo "no turn ran out"; exit 1; }
grep -q "taken back by Anna" "$log" || { echo "Anna did not come back by her token"; exit 1; }
recorded=$(sqlite3 "$work/state/table-1/tarv.db" "SELECT count(*) FROM deals")
ended=$(grep -c "deal ended" "$log")
echo "deals ended: $ended, in the table's history: $recorded"
((recorded >= ended && ended >= deals)) || { echo "the history does not hold every deal"; exit 1; }
