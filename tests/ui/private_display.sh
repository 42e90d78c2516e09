# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that drive the real program on a private X server with xdotool.
# The sourcing script defines fail MESSAGE, which does not return, and deadline, the value
# of SECONDS at which it gives up.

# The program under test, the window manager and the X server, when running; the sourcing
# script's exit trap ends them with stop_private_display, which a script may also call to
# start again on another screen.
app_pid=""
wm_pid=""
xvfb_pid=""
stop_private_display() {
  local pid
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  app_pid=""
  wm_pid=""
  xvfb_pid=""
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

# Starts Xvfb on a display of its own choice, with a screen of SIZE (1024x768 unless given),
# and exports DISPLAY for it; DISPLAY_FILE receives the display's number, LOG the server's
# output. xvfb_pid is the server's process. -noreset keeps the server as it is when its last
# client leaves, for the next program.
start_private_display() {
  local display_file=$1 log=$2 size=${3:-1024x768}
  exec 3>"$display_file"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  wait_for test -s "$display_file" || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$display_file")"
  export DISPLAY
  unset QT_QPA_PLATFORM
}

# Starts openbox, with its own settings only, on the private display and waits until it
# manages windows: it frames them, places them where they ask and gives them the focus.
# FOLDER holds its settings and LOG its output; wm_pid is its process.
start_window_manager() {
  local folder=$1 log=$2
  mkdir -p "$folder"
  XDG_CONFIG_HOME=$folder XDG_CACHE_HOME=$folder XDG_DATA_HOME=$folder openbox --sm-disable >"$log" 2>&1 &
  wm_pid=$!
  wait_for window_manager_runs || fail "openbox did not start"
}
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# X, Y, WIDTH and HEIGHT of a window's own area on the screen, on one line.
geometry() {
  xwininfo -id "$1" | awk -F: '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
                               /^ *Width/ { w = $2 } /^ *Height/ { h = $2 } END { print x, y, w, h }'
}
# The same of a window's frame: its own area and the frame the window manager says it put
# round it.
frame_geometry() {
  local x y width height left=0 right=0 top=0 bottom=0 extents
  read -r x y width height < <(geometry "$1")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) || true
  if [[ $extents == *=* ]]; then
    IFS=', ' read -r left right top bottom <<<"${extents#*= }"
  fi
  echo $((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))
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

# Every key names its window, which gets the focus first: the test does not rely on where
# a window manager, or none, puts the focus.
press() {
  local window=$1
  shift
  xdotool windowfocus "$window" 2>/dev/null || fail "cannot focus window $window"
  xdotool key "$@"
}
