#!/usr/bin/env bash
# desktop_smoke.sh PROGRAM [SCREENSHOT_DIR]
# Starts the program the way a user does, on a private X server in an empty directory:
# the options dialog must come up over the table, Enter confirms it and writes Tarv.ini,
# and Alt+X on the table closes the program at once (no deal is running).
set -euo pipefail
program=$(realpath "$1")
shots=${2:-}
# Sanitizer builds: leaks of system libraries that outlive the program are not ours.
export LSAN_OPTIONS="suppressions=$(realpath "$(dirname "$0")")/desktop_lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "desktop smoke: $*" >&2
  [ -s "$work/tarv.log" ] && tail -n 40 "$work/tarv.log" >&2
  exit 1
}

# Waits up to 30 s (a sanitizer build on a busy machine starts slowly) for a command.
wait_for() {
  for _ in $(seq 300); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}
visible_window() { xdotool search --onlyvisible --name "^$1\$"; }
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
wait_for test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM

cd "$work"
"$program" >"$work/tarv.log" 2>&1 &
app_pid=$!

# A run without Tarv.ini is Russian: the dialog "Настройки" over "Карточная игра Тарв".
wait_for visible_window "Настройки" || fail "the options dialog did not open"
visible_window "Карточная игра Тарв" >/dev/null || fail "the table window is not shown"
shot options
xdotool key Return
wait_for test -f Tarv.ini || fail "OK did not write Tarv.ini"
grep -q '^Lang=1' Tarv.ini || fail "Tarv.ini lacks Lang=1"
visible_window "Настройки" >/dev/null && fail "the options dialog stayed open"
shot table

# Without a window manager nothing gives the table the focus back after the dialog.
main=$(visible_window "Карточная игра Тарв" | head -n1)
xdotool windowfocus "$main"
sleep 0.3
xdotool key Alt_L+x
for _ in $(seq 300); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "Alt+X did not close the program"
wait "$app_pid" || fail "the program exited with an error"
app_pid=""
echo "desktop smoke: passed"
