# Sourced by the tests that drive the real program on a private X server with xdotool.
# The sourcing script defines fail MESSAGE, which does not return, and deadline, the value
# of SECONDS at which it gives up.

# The program under test and the X server, when running; the sourcing script's exit trap
# ends them with stop_private_display.
app_pid=""
xvfb_pid=""
stop_private_display() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}

# Waits up to 30 s (a sanitizer build on a busy machine is slow), never past the deadline.
wait_for() {
  local until=$((SECONDS + 30))
  while ((SECONDS < until && SECONDS < deadline)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  ((SECONDS < deadline)) || fail "out of time"
  return 1
}

# Starts Xvfb on a display of its own choice and exports DISPLAY for it; DISPLAY_FILE
# receives the display's number, LOG the server's output. xvfb_pid is the server's process.
# -noreset keeps the server as it is when its last client leaves, for the next program.
start_private_display() {
  local display_file=$1 log=$2
  exec 3>"$display_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  wait_for test -s "$display_file" || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$display_file")"
  export DISPLAY
  unset QT_QPA_PLATFORM
}

visible_windows() {
  local id name
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    # A window closing meanwhile has no name to read.
    name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
    printf '%s\t%s\n' "$id" "$name"
  done
}
window_named() {
  local ids
  ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) || return 1
  echo "${ids%%$'\n'*}"
}
is_visible() {
  local ids
  ids=$(xdotool search --onlyvisible --name . 2>/dev/null) || return 1
  [[ $'\n'$ids$'\n' == *$'\n'$1$'\n'* ]]
}
is_gone() { ! is_visible "$1"; }
is_dialog() {
  local type
  type=$(xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null) || return 0
  [[ $type == *_NET_WM_WINDOW_TYPE_DIALOG* ]]
}
# The help window carries the help file's caption "Tarv", as the message boxes do, but is
# no dialog.
help_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Tarv$' 2>/dev/null); do
    if ! is_dialog "$id"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# Without a window manager nothing gives a window the focus back: every key names its window.
press() {
  local window=$1
  shift
  xdotool windowfocus "$window" 2>/dev/null || fail "cannot focus window $window"
  xdotool key "$@"
}
