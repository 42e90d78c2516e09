#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# desktop_e2e.sh PROGRAM SCREENSHOT_DIR [SECONDS]
# Plays the real program as a user does, on a private X server under a window manager
# (openbox), in an empty directory: the options dialog over the table, a few deals with
# Play, Drop and Open, the statistics, the help, Cancel in the save and load dialogs, a save
# and a load, watching the computers play on a table grown to the whole screen that moves,
# with its sounds on (silent: there is no sound card), the history of deals and the
# statistics of all games, Alt+X during a deal, and a second start that continues the game
# closed in that deal, on a window where the first one was, each window's frame on the
# screen. Every window's frame lies on a screen of 1600 x 1000 at the scales 1, 2 and 3 (a
# deal played there at 3 with every table choice on), and the options dialog's on 1600 x
# 1200 at the scale 3; then strong computer players chosen in the Game menu play until one
# of them raises; last, the program hosts a table (Invite friends) and a second one joins
# it (Join a table) with the code of its QR code, both play a deal side by side, and the
# host closes the table. The screen of every step is kept in SCREENSHOT_DIR (emptied
# first); the run fails, naming its step, after SECONDS (400).
set -eEuo pipefail
program=$(realpath "$1")
shots=$2
deadline=$((SECONDS + ${3:-400}))
# shellcheck source=private_display.sh
source "$(dirname "$(realpath "$0")")/private_display.sh"
# Sanitizer builds: leaks of system libraries that outlive the program are not ours.
suppressions=$(realpath "$(dirname "$0")")/desktop_lsan.supp
export LSAN_OPTIONS="suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Nothing may reach the user's own display.
unset DISPLAY
rm -rf "$shots"
mkdir -p "$shots"
work=$(mktemp -d)
mkdir "$work/game"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
trap 'stop_private_display; rm -rf "$work"' EXIT

step="start"
summary=()
shot_number=0
passed() { summary+=("$step (by ${SECONDS}s): $*"); }
fail() {
  echo "desktop e2e: step '$step' failed: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    echo "windows on screen:" >&2
    visible_windows | sed 's/^/  /' >&2 || true
    import -window root "$shots/failure.png" 2>/dev/null || true
  fi
  echo "program output:" >&2
  sed 's/^/  /' "$work/tarv.log" >&2 2>/dev/null || true
  echo "screenshots: $shots" >&2
  exit 1
}
error=0
# A command that fails unexpectedly is a failure of its step too; inside $(...) the status
# is left to the command that uses it.
trap 'error=$?; ((BASH_SUBSHELL)) || fail "line $LINENO: $BASH_COMMAND returned $error"' ERR

# Dialogs and message boxes: every visible window but the table and the help window.
first_box() {
  visible_windows | awk -F '\t' -v main="$main" -v help="${help:-}" '$1 != main && $1 != help && !n++ { print } END { exit !n }'
}

# WIDTH HEIGHT of the screen.
screen_size() { xwininfo -root | awk -F: '/^ *Width/ { w = $2 } /^ *Height/ { h = $2 } END { print w, h }'; }
# Fails unless the frame of the window NAME lies on the screen; corner: only its top left
# corner, with the title bar and the menus. The window manager frames a window after it is
# shown, and the program places it again then: the frame gets a moment to come. At a scale
# of SCALE the program knows the frame only to whole pixels of its own, so an edge may lie
# up to SCALE - 1 pixels past the screen.
frame_on_screen() {
  wait_for frame_inside "$@" || fail "$frame_said"
}
frame_said=""
frame_inside() {
  local name=$1 id=$2 scale=${3:-1} part=${4:-whole} x y width height screen_width screen_height
  local slack=$((scale - 1))
  read -r x y width height < <(frame_geometry "$id")
  read -r screen_width screen_height < <(screen_size)
  frame_said="the $name's frame ${width}x$height at $x,$y leaves the screen of ${screen_width}x$screen_height"
  ((x >= -slack && y >= -slack)) || return 1
  [ "$part" = corner ] || ((x + width <= screen_width + slack && y + height <= screen_height + slack))
}

# A screenshot of the whole screen as NN-NAME.png; a blank or one-colour screen fails.
shot() {
  local file
  shot_number=$((shot_number + 1))
  file=$(printf '%s/%02d-%s.png' "$shots" "$shot_number" "$1")
  import -window root "$file" || fail "no screenshot $file"
  read -r colours deviation < <(identify -format '%k %[fx:int(1000*standard_deviation)]\n' "$file")
  ((colours > 16)) || fail "$file shows only $colours colours"
  ((deviation > 50)) || fail "$file is nearly uniform (deviation $deviation/1000)"
}

# Screenshots NAME-1 to NAME-COUNT, one right after the other, while the table moves.
frames() {
  local n
  for n in $(seq "$2"); do shot "$1-$n"; done
}

# The table as the user sees it, as a histogram of its colours in table.txt, once every
# dialog over it has been repainted away: the green cloth covers most of the window.
table_image() {
  for _ in $(seq 20); do
    if import -window "$main" "$work/table.png" 2>/dev/null &&
      convert "$work/table.png" -format %c histogram:info:"$work/table.txt" &&
      (($(table_pixels 008000) * 2 > $(table_pixels))); then
      return 0
    fi
    sleep 0.1
  done
  fail "the table is not repainted"
}
# Pixels of one colour (all pixels without one) in the last table_image.
table_pixels() { awk -v c="#${1:-}" 'c == "#" || toupper($3) == toupper(c) { n += $1 } END { print n + 0 }' "$work/table.txt"; }
# A deal runs, and it is the human's turn whenever the program waits, exactly when some
# computer seat's cards lie face down: the field colour of the card back is on the table.
card_back_pixels() { table_pixels 173a78; }
deal_running() {
  table_image
  (($(card_back_pixels) > 300))
}
# Every card, face or back, has a white ground, and nothing else on the table is white.
cards_on_table() {
  table_image
  (($(table_pixels ffffff) > 1000))
}

# Answers every box the last key brought up, until the program is idle again: F10 opens
# the statistics only once no box is left, since the boxes are modal and the key goes to
# the table only then. Return takes the default button: OK, Yes in a question.
# The statistics have the title TITLE in the program's language ("Статистика" unless given).
declare -A boxes_seen=()
last_boxes=""
settle() {
  local statistic=${1:-Статистика} box id title
  last_boxes=""
  for _ in $(seq 12); do
    press "$main" F10
    wait_for first_box || fail "the program does not answer F10 (no window opened)"
    box=$(first_box)
    id=${box%%$'\t'*}
    title=${box#*$'\t'}
    if [ "$title" = "$statistic" ]; then
      press "$id" Escape
      wait_for is_gone "$id" || fail "Esc did not close the statistics"
      return 0
    fi
    last_boxes+="[$title]"
    boxes_seen[$title]=$((${boxes_seen[$title]:-0} + 1))
    if [ "${boxes_seen[$title]}" -eq 1 ]; then
      frame_on_screen "box \"$title\"" "$id"
      case $title in
        Tarv) shot message ;;
        "Внимание!") shot question ;;
        *) shot box ;;
      esac
    fi
    press "$id" Return
    wait_for is_gone "$id" || fail "Return did not close the box '$title'"
  done
  fail "boxes keep coming: $last_boxes"
}
# Plays the running deal with Play (F3), answering every box, until it ends (8 turns at most).
play_until_deal_ends() {
  for _ in $(seq 8); do
    deal_running || break
    press "$main" F3
    settle
  done
}

# A window that KEY opens over the table, named TITLE: its frame lies on the screen at SCALE,
# its screenshot is NAME, and Esc closes it.
window_on_screen() {
  local key=$1 title=$2 name=$3 scale=$4 id
  press "$main" "$key"
  wait_for window_named "$title" || fail "$key did not open \"$title\""
  id=$(window_named "$title")
  frame_on_screen "$name" "$id" "$scale"
  shot "scale$scale-$name"
  press "$id" Escape
  wait_for is_gone "$id" || fail "Esc did not close \"$title\""
}
# The About box, the last item of the Help menu (Alt and the key of its П).
about_on_screen() {
  local scale=$1 id
  for _ in 1 2 3; do
    press "$main" alt+g
    sleep 0.5
    xdotool key Up Return
    id=$(window_named "О программе") && break
    sleep 0.5
    id=$(window_named "О программе") && break
    xdotool key Escape
  done
  [ -n "$id" ] || fail "the Help menu did not open the About box"
  frame_on_screen "About box" "$id" "$scale"
  shot "scale$scale-about"
  press "$id" Escape
  wait_for is_gone "$id" || fail "Esc did not close the About box"
}
start_private_display "$work/display" "$work/xvfb.log"
start_window_manager "$work/wm" "$work/openbox.log"

cd "$work/game"
"$program" >"$work/tarv.log" 2>&1 &
app_pid=$!

step="options dialog"
# A run without Tarv.ini is Russian: the dialog "Настройки" over "Карточная игра Тарв".
wait_for window_named "Настройки" || fail "the options dialog did not open"
options=$(window_named "Настройки")
main=$(window_named "Карточная игра Тарв")
[ -n "$main" ] || fail "the table window is not shown"
read -r mx my mw mh < <(geometry "$main")
read -r ox oy ow oh < <(geometry "$options")
((ox > mx && oy > my && ox + ow < mx + mw && oy + oh < my + mh)) || fail "the options dialog is not over the table"
frame_on_screen "table window" "$main"
frame_on_screen "options dialog" "$options"
shot options
press "$options" Return
wait_for test -f Tarv.ini || fail "OK did not write Tarv.ini"
grep -q '^Lang=1' Tarv.ini || fail "Tarv.ini lacks Lang=1"
grep -q '^Players=' Tarv.ini || fail "Tarv.ini lacks the number of players"
wait_for is_gone "$options" || fail "the options dialog stayed open"
shot table
passed "options dialog over the table, OK wrote Tarv.ini"

step="deals"
# The Deal button has the table's focus, yet Space deals nothing: it never decides for the
# player. F2 deals. Dealing goes on until Play, Drop and an Open that ends a deal have each
# been the human's move and three deals are over, or ten deals have been dealt.
press "$main" space
settle
! deal_running || fail "space dealt a hand"
deals=0
declare -A pressed=([Play]=0 [Drop]=0 [Open]=0)
opened=0
moves=0
for _ in $(seq 60); do
  if ! deal_running; then
    ((deals < 3 || pressed[Play] == 0 || pressed[Drop] == 0 || opened == 0)) || break
    ((deals < 10)) || break
    press "$main" F2
    settle
    cards_on_table || fail "F2 dealt no cards"
    deals=$((deals + 1))
    moves=0
    shot "deal-$deals"
    continue
  fi
  # The human's turn. Only the dealer may open in the first set: the first deal tries it
  # (a message says no, or the deal ends). After that a deal starts with Play, so that Open
  # comes in a later set; a deal that goes on too long ends with Drop.
  if ((moves >= 4)); then
    command=Drop
  elif ((deals == 1 && moves == 0)); then
    command=Open
  elif ((moves == 0 || pressed[Play] == 0)); then
    command=Play
  elif ((opened == 0)); then
    command=Open
  elif ((pressed[Drop] == 0)); then
    command=Drop
  else
    command=Open
  fi
  case $command in
    Play) key=F3 ;;
    Drop) key=F4 ;;
    Open) key=F5 ;;
  esac
  press "$main" "$key"
  settle
  pressed[$command]=$((pressed[$command] + 1))
  moves=$((moves + 1))
  case $command in
    Drop) ! deal_running || fail "the deal goes on after the human dropped" ;;
    Open)
      if ! deal_running; then
        opened=$((opened + 1))
      else
        [ -n "$last_boxes" ] || fail "Open neither ended the deal nor said why not"
      fi
      ;;
  esac
  shot "$(tr '[:upper:]' '[:lower:]' <<<"$command")-$deals"
done
((deals >= 3)) || fail "only $deals deals were played"
for command in Play Drop Open; do
  ((pressed[$command] > 0)) || fail "$command was never the human's move in $deals deals"
done
passed "$deals deals; at the human's turn Play ${pressed[Play]}x, Drop ${pressed[Drop]}x," \
  "Open ${pressed[Open]}x, $opened of them ending the deal"

step="statistics"
press "$main" F10
wait_for window_named "Статистика" || fail "F10 did not open the statistics"
stats=$(window_named "Статистика")
frame_on_screen statistics "$stats"
shot statistics
press "$stats" Escape
wait_for is_gone "$stats" || fail "Esc did not close the statistics"
passed "F10 opened \"Статистика\", Esc closed it"

step="help"
# The help window carries the help file's caption; a missing file would say so in a box.
press "$main" F1
wait_for help_window || fail "F1 did not open the help window"
help=$(help_window)
[ -z "$(first_box)" ] || fail "a box came with the help: $(first_box)"
read -r _ _ hw hh < <(geometry "$help")
((hw > 400 && hh > 300)) || fail "the help window is only ${hw}x${hh}"
frame_on_screen "help window" "$help"
shot help
press "$help" Escape
wait_for is_gone "$help" || fail "Esc did not close the help window"
help=""
about_on_screen 1
passed "F1 opened the help window \"Tarv\" on the overview, Esc closed it; the Help menu the About box"

step="save"
# Save and load a running deal, so that the load visibly brings it back.
for _ in $(seq 5); do
  deal_running && break
  press "$main" F2
  settle
done
deal_running || fail "no deal runs to save"
backs=$(card_back_pixels)
# Esc in the save dialog saves nothing and says nothing.
press "$main" ctrl+s
wait_for window_named "Записать игру" || fail "Ctrl+S did not open the save dialog"
dialog=$(window_named "Записать игру")
frame_on_screen "save dialog" "$dialog"
shot save-dialog
press "$dialog" Escape
wait_for is_gone "$dialog" || fail "Esc did not close the save dialog"
settle
[ -z "$last_boxes" ] || fail "cancelling the save brought up $last_boxes"
[ ! -e tarv.sav ] || fail "cancelling the save wrote tarv.sav"
passed "Ctrl+S, Esc in \"Записать игру\" wrote nothing"
# The dialog offers tarv.sav in the current directory: Return saves there.
press "$main" ctrl+s
wait_for window_named "Записать игру" || fail "Ctrl+S did not open the save dialog again"
dialog=$(window_named "Записать игру")
press "$dialog" Return
wait_for is_gone "$dialog" || fail "Return did not close the save dialog"
settle
[ -z "$last_boxes" ] || fail "saving brought up $last_boxes"
[ "$(head -c 12 tarv.sav 2>/dev/null)" = "Tarv SGF v.1" ] || fail "tarv.sav is not a saved game"
passed "Ctrl+S, Return on the offered name wrote tarv.sav"

step="load"
press "$main" F4
settle
! deal_running || fail "the deal goes on after the human dropped"
shot before-load
# Esc in the load dialog loads nothing and says nothing.
press "$main" ctrl+l
wait_for window_named "Загрузить игру" || fail "Ctrl+L did not open the load dialog"
dialog=$(window_named "Загрузить игру")
frame_on_screen "load dialog" "$dialog"
press "$dialog" Escape
wait_for is_gone "$dialog" || fail "Esc did not close the load dialog"
settle
[ -z "$last_boxes" ] || fail "cancelling the load brought up $last_boxes"
# tarv.sav holds a running deal: had it been loaded, its face-down cards would show.
! deal_running || fail "cancelling the load brought the saved deal back"
passed "Ctrl+L, Esc in \"Загрузить игру\" left the table as it was"
# Loads tarv.sav through the load dialog; SHOT names a screenshot of the dialog, if given.
load_saved_game() {
  press "$main" ctrl+l
  wait_for window_named "Загрузить игру" || fail "Ctrl+L did not open the load dialog"
  dialog=$(window_named "Загрузить игру")
  xdotool windowfocus "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 20 tarv.sav
  if [ -n "${1:-}" ]; then shot "$1"; fi
  press "$dialog" Return
  wait_for is_gone "$dialog" || fail "Return did not close the load dialog"
  settle
  [ -z "$last_boxes" ] || fail "loading brought up $last_boxes"
}
load_saved_game load-dialog
table_image
[ "$(card_back_pixels)" = "$backs" ] || fail "the loaded deal does not show the saved cards"
shot loaded
passed "dropped, then Ctrl+L on tarv.sav brought the saved deal back"

step="table options"
# The loaded deal ends first: the human drops, and the computers play it out at once.
press "$main" F4
settle
! deal_running || fail "the loaded deal goes on after the human dropped"
# Above the chances hint and the computer players, the last items of the Game menu, four
# turn the sounds, the moving table, the growing table and watching on; Up from the menu's
# title reaches the last item first.
read -r mx my _ _ < <(geometry "$main")
for item in 3 4 5 6; do
  xdotool mousemove $((mx + 20)) $((my + 8)) click 1
  sleep 0.3
  for _ in $(seq "$item"); do xdotool key Up; done
  xdotool key Return
  sleep 0.3
done
wait_for grep -q '^WatchComputers=1' Tarv.ini || fail "the Game menu did not turn watching on"
grep -q '^GrowWithWindow=1' Tarv.ini || fail "the Game menu did not turn the growing table on"
grep -q '^AnimateTable=1' Tarv.ini || fail "the Game menu did not turn the moving table on"
grep -q '^Sounds=1' Tarv.ini || fail "the Game menu did not turn the sounds on"
# A double click on the title bar maximises the window.
read -r fx fy fw _ < <(frame_geometry "$main")
xdotool mousemove $((fx + fw / 2)) $((fy + 5)) click --repeat 2 --delay 80 1
fills_screen() {
  local width height screen_width screen_height
  read -r _ _ width height < <(frame_geometry "$main")
  read -r screen_width screen_height < <(screen_size)
  ((width == screen_width && height == screen_height))
}
wait_for fills_screen || fail "the window did not take the whole screen"
settle
# The saved deal once more, at the human's turn: its cards have grown with the table, their
# backs cover more than at the classic size.
load_saved_game
table_image
grown_backs=$(card_back_pixels)
((grown_backs > backs * 3 / 2)) || fail "the cards did not grow: $grown_backs pixels of backs, $backs before"
shot grown-table
# The human drops; the computers play the deal out one by one, each marked while it waits,
# each bet going to the pot, then the hands turn and the pot goes: a few frames of it, as
# fast as they are taken.
press "$main" F4
frames moving-bets 8
settle
for _ in $(seq 60); do
  deal_running || break
  sleep 0.5
done
! deal_running || fail "the watched deal did not end"
shot grown-deal-end
# The deal's end may ask (a Svara) or tell (the game is over) first.
settle
# A new deal: the cards fly from the dealer to each hand.
press "$main" F2
frames moving-deal 4
settle
passed "the Game menu turned the four options on; on a window of the whole screen the table grew" \
  "($grown_backs pixels of card backs, $backs at the classic size), a watched deal played out" \
  "moving, and a new one was dealt moving"

step="history"
press "$main" ctrl+h
wait_for window_named "История раздач" || fail "Ctrl+H did not open the history of deals"
history_window=$(window_named "История раздач")
frame_on_screen history "$history_window"
shot history
press "$history_window" Escape
wait_for is_gone "$history_window" || fail "Esc did not close the history of deals"
press "$main" F10
wait_for window_named "Статистика" || fail "F10 did not open the statistics"
stats=$(window_named "Статистика")
# The button "Все игры" beside OK.
read -r sx sy _ _ < <(geometry "$stats")
xdotool mousemove $((sx + 365)) $((sy + 227)) click 1
wait_for window_named "Все игры" || fail "the statistics' button did not open all games"
all_games=$(window_named "Все игры")
frame_on_screen "all games" "$all_games"
shot all-games
press "$all_games" Escape
wait_for is_gone "$all_games" || fail "Esc did not close all games"
press "$stats" Escape
wait_for is_gone "$stats" || fail "Esc did not close the statistics"
passed "Ctrl+H opened \"История раздач\"; the statistics' button opened \"Все игры\""

step="close"
# The saved deal once more, waiting for the human: a deal runs. The table as it is closed,
# to be found again.
load_saved_game
deal_running || fail "the loaded deal does not run"
closed_backs=$(card_back_pixels)
press "$main" alt+x
wait_for window_named "Внимание!" || fail "Alt+X during a deal did not ask"
question=$(window_named "Внимание!")
frame_on_screen question "$question"
shot close-question
press "$question" Return
wait_for sh -c "! kill -0 $app_pid" || fail "the program did not exit"
status=0
wait "$app_pid" || status=$?
app_pid=""
((status == 0)) || fail "the program exited with status $status"
[ "$(head -c 12 lastgame.sav 2>/dev/null)" = "Tarv SGF v.1" ] || fail "the unfinished game was not kept"
[ -s tarv.db ] || fail "no history of deals in tarv.db"
if command -v sqlite3 >/dev/null; then
  recorded=$(sqlite3 tarv.db "select count(*) from deals")
  ((recorded > deals)) || fail "tarv.db holds $recorded deals"
  [ "$(sqlite3 tarv.db "select ending from deals order by id desc limit 1")" = exit ] ||
    fail "the deal closed on is not recorded as given up"
fi
passed "Alt+X asked \"Внимание!\", Yes closed the program with status 0 and kept lastgame.sav"

step="continue"
"$program" >>"$work/tarv.log" 2>&1 &
app_pid=$!
wait_for window_named "Настройки" || fail "the options dialog did not open at the second start"
options=$(window_named "Настройки")
main=$(window_named "Карточная игра Тарв")
wait_for fills_screen || fail "the window is not where it was closed"
press "$options" Escape
wait_for is_gone "$options" || fail "Esc did not close the options dialog"
! deal_running || fail "a deal runs before the game is continued"
# "Continue the last game" is the seventh item of the Game menu, below Load.
read -r mx my _ _ < <(geometry "$main")
xdotool mousemove $((mx + 20)) $((my + 8)) click 1
sleep 0.3
for _ in $(seq 7); do xdotool key Down; done
xdotool key Return
settle
[ -z "$last_boxes" ] || fail "continuing brought up $last_boxes"
table_image
[ "$(card_back_pixels)" = "$closed_backs" ] || fail "the continued deal does not show the table as it was closed"
shot continued
press "$main" alt+x
wait_for window_named "Внимание!" || fail "Alt+X during the continued deal did not ask"
press "$(window_named "Внимание!")" Return
wait_for sh -c "! kill -0 $app_pid" || fail "the program did not exit the second time"
status=0
wait "$app_pid" || status=$?
app_pid=""
((status == 0)) || fail "the program exited with status $status the second time"
passed "the second start opened the options on a window where the first closed; Continue the" \
  "last game brought the deal back as it was ($closed_backs pixels of card backs)"

step="silent sounds"
# Without a sound card the sounds are silent: nothing of them reaches the terminal.
! grep -Ei 'alsa|canberra|pcm' "$work/tarv.log" || fail "the sounds wrote on the terminal"
passed "no sound card, and the sounds said nothing on the terminal"

# The program once more on a screen of SIZE at SCALE, in an empty folder, with the settings
# file SETTINGS (none when empty): the options dialog over the table, which is $main.
start_at_scale() {
  local size=$1 scale=$2 settings=$3
  stop_private_display
  start_private_display "$work/display" "$work/xvfb.log" "$size"
  start_window_manager "$work/wm" "$work/openbox.log"
  rm -rf "$work/game" && mkdir "$work/game" && cd "$work/game"
  if [ -n "$settings" ]; then printf '%b' "$settings" >Tarv.ini; fi
  QT_SCALE_FACTOR=$scale "$program" >"$work/tarv.log" 2>&1 &
  app_pid=$!
  wait_for window_named "Настройки" || fail "the options dialog did not open"
  options=$(window_named "Настройки")
  main=$(window_named "Карточная игра Тарв")
}
# Answers the options dialog with OK; the table stays, the program idle.
close_options() {
  press "$options" Return
  wait_for is_gone "$options" || fail "the options dialog stayed open"
}
quit() {
  press "$main" alt+x
  wait_for sh -c "! kill -0 $app_pid" || fail "the program did not exit"
  app_pid=""
}

# Every window of the program on a 1600 x 1000 screen at SCALE, the table classic: the
# options dialog, the table, the statistics and all games, the history, the Save and Load
# dialogs, the About box, a message box and the help window each lie on the screen whole.
every_window_on_screen() {
  local scale=$1 stats box
  start_at_scale 1600x1000 "$scale" ""
  frame_on_screen "options dialog" "$options" "$scale"
  shot "scale$scale-options"
  close_options
  frame_on_screen "table window" "$main" "$scale"
  shot "scale$scale-table"
  press "$main" F10
  wait_for window_named "Статистика" || fail "F10 did not open the statistics"
  stats=$(window_named "Статистика")
  frame_on_screen statistics "$stats" "$scale"
  # Its button "Все игры" answers to Alt and the key of В.
  press "$stats" alt+d
  wait_for window_named "Все игры" || fail "the statistics' Alt+В did not open all games"
  frame_on_screen "all games" "$(window_named "Все игры")" "$scale"
  shot "scale$scale-all-games"
  press "$(window_named "Все игры")" Escape
  wait_for is_gone "$(window_named "Все игры")" || fail "Esc did not close all games"
  press "$stats" Escape
  wait_for is_gone "$stats" || fail "Esc did not close the statistics"
  window_on_screen ctrl+h "История раздач" history "$scale"
  window_on_screen ctrl+s "Записать игру" save-dialog "$scale"
  window_on_screen ctrl+l "Загрузить игру" load-dialog "$scale"
  about_on_screen "$scale"
  # Play before a deal is refused in a message box.
  press "$main" F3
  wait_for first_box || fail "Play before a deal said nothing"
  box=$(first_box)
  frame_on_screen "message box" "${box%%$'\t'*}" "$scale"
  press "${box%%$'\t'*}" Return
  wait_for is_gone "${box%%$'\t'*}" || fail "Return did not close the message box"
  press "$main" F1
  wait_for help_window || fail "F1 did not open the help window"
  help=$(help_window)
  frame_on_screen "help window" "$help" "$scale"
  shot "scale$scale-help"
  press "$help" Escape
  wait_for is_gone "$help" || fail "Esc did not close the help window"
  help=""
  quit
}

for scale in 1 2 3; do
  step="scale $scale, 1600x1000"
  every_window_on_screen "$scale"
  passed "the options dialog, the table, the statistics, all games, the history, the Save and" \
    "Load dialogs, the About box, a message box and the help window lie on the screen"
done

step="scale 3, 1600x1000, every table choice"
# A deal is played with every table choice on, and the statistics open over it, on the screen.
start_at_scale 1600x1000 3 '[Table]\nWatchComputers=1\nGrowWithWindow=1\nAnimateTable=1\nSounds=1\nChancesHint=1\n'
close_options
frame_on_screen "growing table window" "$main" 3
press "$main" F2
settle
play_until_deal_ends
if deal_running; then
  press "$main" F4
  settle
fi
shot scale3-deal-every-choice
press "$main" F10
wait_for window_named "Статистика" || fail "F10 did not open the statistics"
statistics=$(window_named "Статистика")
frame_on_screen "statistics" "$statistics" 3
press "$statistics" Escape
wait_for is_gone "$statistics" || fail "Esc did not close the statistics"
# The watched computer seats may still play the deal out: the exit asks, and Yes ends it.
press "$main" alt+x
if wait_for window_named "Внимание!"; then press "$(window_named "Внимание!")" Return; fi
wait_for sh -c "! kill -0 $app_pid" || fail "the program did not exit"
app_pid=""
passed "a deal played with every choice on; the statistics fit"

step="scale 3, 1600x1200"
# The options dialog fits here, its OK and Cancel on the screen.
start_at_scale 1600x1200 3 ""
frame_on_screen "options dialog" "$options" 3
shot scale3-options-fit
close_options
quit
passed "the options dialog lies on the screen"

step="strong players"
# The Game menu's last item, the submenu "Компьютерные игроки", chooses the strong players
# (its third item); deals are played with Play until a computer seat raises: the history
# tells, as the human never raises here (his stake follows the bet).
start_at_scale 1024x768 1 ""
close_options
read -r mx my _ _ < <(geometry "$main")
xdotool mousemove $((mx + 20)) $((my + 8)) click 1
sleep 0.3
xdotool key Up Right
sleep 0.3
xdotool key Down Down Return
wait_for grep -q '^ComputerPlayers=2' Tarv.ini || fail "the menu did not choose the strong players"
computer_raised() {
  [ "$(sqlite3 tarv.db "select count(*) from deals where course glob '*b[2-9]*'" 2>/dev/null)" -gt 0 ]
}
raised=""
for deal in $(seq 15); do
  press "$main" F2
  settle
  play_until_deal_ends
  if computer_raised; then
    raised=$deal
    shot strong-raise
    break
  fi
done
[ -n "$raised" ] || fail "no strong computer player raised in 15 deals"
quit
passed "the submenu chose the strong players; a computer seat raised in deal $raised"

step="friends at one table"
# The program hosts a table (Invite friends, Russian) and a second program under the same X
# server joins it (Join a table, English) with the code read from the QR code on the
# screen; a deal is played from both seats. Both programs run in a network namespace of
# their own where the root may make one, so that nothing of the table leaves loopback.
in_namespace=()
if [ "$(id -u)" = 0 ] && command -v unshare nsenter ip >/dev/null; then
  unshare --net sleep 600 &
  namespace_pid=$!
  wait_for test -e "/proc/$namespace_pid/ns/net" || fail "no network namespace"
  sleep 0.2
  in_namespace=(nsenter "--net=/proc/$namespace_pid/ns/net")
  "${in_namespace[@]}" ip link set lo up || fail "no loopback in the namespace"
fi
port=$("${in_namespace[@]}" python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
stop_private_display
start_private_display "$work/display" "$work/xvfb.log" 1600x1000
start_window_manager "$work/wm" "$work/openbox.log"
rm -rf "$work/game" "$work/guest" && mkdir "$work/game" "$work/guest"
cd "$work/game"
printf '[Options]\nLang=1\nPlayers=3\n[Network]\nPort=%s\n' "$port" >Tarv.ini
"${in_namespace[@]}" "$program" >"$work/tarv.log" 2>&1 &
app_pid=$!
wait_for window_named "Настройки" || fail "the host's options dialog did not open"
options=$(window_named "Настройки")
main=$(window_named "Карточная игра Тарв")
close_options
# "Пригласить друзей..." is the ninth item from the end of the Game menu.
read -r mx my _ _ < <(geometry "$main")
xdotool mousemove $((mx + 20)) $((my + 8)) click 1
sleep 0.3
for _ in $(seq 9); do xdotool key Up; done
xdotool key Return
wait_for window_named "Пригласить друзей" || fail "the menu did not open Invite friends"
invite=$(window_named "Пригласить друзей")
shot invite-choices
# Open the table: seats 2 and 3 for people (the default with three players), 60 s a turn.
press "$invite" Return
code=""
for _ in $(seq 30); do
  import -window "$invite" "$work/invite.png" 2>/dev/null || true
  link=$(zbarimg --quiet --raw "$work/invite.png" 2>/dev/null || true)
  code=${link##*code=}
  [ -n "$link" ] && break
  sleep 0.2
done
[ -n "$link" ] || fail "no QR code to read on the open table"
[[ $link == http://*:$port/\?code=* ]] || fail "the QR code reads '$link'"
((${#code} >= 6)) || fail "the join code '$code' is short"
frame_on_screen "invite dialog" "$invite"
shot invite-open
# The dialog closes; the table stays open to guests.
press "$invite" Escape
wait_for is_gone "$invite" || fail "Esc did not close the invite dialog"

cd "$work/guest"
printf '[Options]\nLang=0\nPlayers=2\n[Network]\nPort=%s\n' "$port" >Tarv.ini
"${in_namespace[@]}" "$program" >"$work/guest.log" 2>&1 &
guest_pid=$!
wait_for window_named "Options" || fail "the guest's options dialog did not open"
press "$(window_named "Options")" Return
wait_for is_gone "$(window_named "Options")" || fail "the guest's options dialog stayed open"
guest=$(window_named "Card Game Tarv")
# Side by side, so that the screen shows both seats.
xdotool windowmove "$main" 880 20 windowmove "$guest" 20 20
sleep 0.5
read -r mx my _ _ < <(geometry "$main")
# "Join a table..." is the eighth item from the end of the Game menu.
read -r gx gy _ _ < <(geometry "$guest")
xdotool mousemove $((gx + 20)) $((gy + 8)) click 1
sleep 0.3
for _ in $(seq 8); do xdotool key Up; done
xdotool key Return
wait_for window_named "Join a table" || fail "the menu did not open Join a table"
join=$(window_named "Join a table")
press "$join" ctrl+a
xdotool type "127.0.0.1"
xdotool key Tab Tab
xdotool type "$code"
shot join-dialog
press "$join" Return
wait_for is_gone "$join" || fail "the host did not seat the guest"
grep -q "^Port=$port" "$work/guest/Tarv.ini" || fail "the guest did not keep the port"

# The host deals; each program plays its own seat (Play at the host, Drop at the guest's
# first turn) until the deal is over. A command out of turn is refused in a box.
settle_guest() {
  local saved_main=$main saved_help=${help:-}
  main=$guest help=$saved_main
  settle Statistic
  main=$saved_main help=$saved_help
}
settle_host() {
  local saved_help=${help:-}
  help=$guest
  settle
  help=$saved_help
}
press "$main" F2
settle_host
deal_running || fail "the host's F2 dealt no hand"
guest_cards=0
for _ in $(seq 12); do
  import -window "$guest" "$work/guest.png" 2>/dev/null || true
  guest_cards=$(convert "$work/guest.png" -format %c histogram:info:- | awk 'toupper($3) == "#FFFFFF" { n += $1 } END { print n + 0 }')
  ((guest_cards > 1000)) && break
  sleep 0.2
done
((guest_cards > 1000)) || fail "the guest's table shows no cards"
shot both-seats-dealt
import -window "$main" "$shots/host-seat-dealt.png"
import -window "$guest" "$shots/guest-seat-dealt.png"
dropped=0
for _ in $(seq 10); do
  deal_running || break
  press "$main" F3
  settle_host
  if ((dropped == 0)); then
    press "$guest" F4
    settle_guest
    [[ $last_boxes == *"[Tarv]"* ]] || dropped=1
  fi
done
! deal_running || fail "the deal did not end"
shot both-seats-deal-over
import -window "$main" "$shots/host-seat-deal-over.png"
import -window "$guest" "$shots/guest-seat-deal-over.png"

# The host closes the table: the guest is told and plays at his own table again.
# While the table is open, Join a table is not offered: Invite friends is the eighth from the end.
xdotool mousemove $((mx + 20)) $((my + 8)) click 1
sleep 0.3
for _ in $(seq 8); do xdotool key Up; done
xdotool key Return
wait_for window_named "Пригласить друзей" || fail "the menu did not open the open table again"
invite=$(window_named "Пригласить друзей")
shot invite-guest-seated
# Close table is the button before Close, which has the focus.
press "$invite" shift+Tab space
wait_for is_gone "$invite" || fail "Close table did not close the dialog"
wait_for window_named "Tarv" || fail "the guest was not told that the table closed"
shot guest-told
press "$(window_named "Tarv")" Return
press "$guest" alt+x
wait_for sh -c "! kill -0 $guest_pid" || fail "the guest did not exit"
quit
if [ -n "${namespace_pid:-}" ]; then kill "$namespace_pid" 2>/dev/null || true; fi
passed "the host opened a table on port $port (code $code read from its QR code), the guest joined" \
  "in English, one deal played from both seats, Close table told the guest"

boxes=""
for title in "${!boxes_seen[@]}"; do boxes+=" \"$title\" x${boxes_seen[$title]}"; done
echo "desktop e2e: passed in ${SECONDS}s; boxes answered:${boxes:- none}; screenshots in $shots"
printf '  %s\n' "${summary[@]}"
