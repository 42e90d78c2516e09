#!/usr/bin/env bash
# desktop_e2e.sh PROGRAM SCREENSHOT_DIR [SECONDS]
# Plays the real program as a user does, on a private X server, in an empty directory:
# the options dialog over the table, a few deals with Play, Drop and Open, the statistics,
# the help, Cancel in the save and load dialogs, a save and a load, watching the computers
# play on a table grown to the whole screen that moves, with its sounds on (silent here:
# there is no sound card), and Alt+X during a deal. The screen of every
# step is kept in SCREENSHOT_DIR (emptied first); the run fails, naming its step, after
# SECONDS (120).
set -eEuo pipefail
program=$(realpath "$1")
shots=$2
deadline=$((SECONDS + ${3:-120}))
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
passed() { summary+=("$step: $*"); }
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
# X, Y, WIDTH and HEIGHT of a window, on one line.
geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '{ v[$1] = $2 } END { print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }'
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
declare -A boxes_seen=()
last_boxes=""
settle() {
  local box id title
  last_boxes=""
  for _ in $(seq 12); do
    press "$main" F10
    wait_for first_box || fail "the program does not answer F10 (no window opened)"
    box=$(first_box)
    id=${box%%$'\t'*}
    title=${box#*$'\t'}
    if [ "$title" = "Статистика" ]; then
      press "$id" Escape
      wait_for is_gone "$id" || fail "Esc did not close the statistics"
      return 0
    fi
    last_boxes+="[$title]"
    boxes_seen[$title]=$((${boxes_seen[$title]:-0} + 1))
    if [ "${boxes_seen[$title]}" -eq 1 ]; then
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

start_private_display "$work/display" "$work/xvfb.log"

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
shot options
press "$options" Return
wait_for test -f Tarv.ini || fail "OK did not write Tarv.ini"
grep -q '^Lang=1' Tarv.ini || fail "Tarv.ini lacks Lang=1"
grep -q '^Players=' Tarv.ini || fail "Tarv.ini lacks the number of players"
wait_for is_gone "$options" || fail "the options dialog stayed open"
shot table
passed "options dialog over the table, OK wrote Tarv.ini"

step="deals"
# The Deal button has the table's focus: Space presses it for the first deal, F2 deals after.
# Dealing goes on until Play, Drop and an Open that ends a deal have each been the human's
# move and three deals are over, or ten deals have been dealt.
deals=0
declare -A pressed=([Play]=0 [Drop]=0 [Open]=0)
opened=0
deal_key=space
moves=0
for _ in $(seq 60); do
  if ! deal_running; then
    ((deals < 3 || pressed[Play] == 0 || pressed[Drop] == 0 || opened == 0)) || break
    ((deals < 10)) || break
    press "$main" "$deal_key"
    settle
    cards_on_table || fail "$deal_key dealt no cards"
    deals=$((deals + 1))
    deal_key=F2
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
shot help
press "$help" Escape
wait_for is_gone "$help" || fail "Esc did not close the help window"
help=""
passed "F1 opened the help window \"Tarv\" on the overview, Esc closed it"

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
press "$dialog" Escape
wait_for is_gone "$dialog" || fail "Esc did not close the load dialog"
settle
[ -z "$last_boxes" ] || fail "cancelling the load brought up $last_boxes"
# tarv.sav holds a running deal: had it been loaded, its face-down cards would show.
! deal_running || fail "cancelling the load brought the saved deal back"
passed "Ctrl+L, Esc in \"Загрузить игру\" left the table as it was"
press "$main" ctrl+l
wait_for window_named "Загрузить игру" || fail "Ctrl+L did not open the load dialog again"
dialog=$(window_named "Загрузить игру")
xdotool windowfocus "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 tarv.sav
shot load-dialog
press "$dialog" Return
wait_for is_gone "$dialog" || fail "Return did not close the load dialog"
settle
[ -z "$last_boxes" ] || fail "loading brought up $last_boxes"
table_image
[ "$(card_back_pixels)" = "$backs" ] || fail "the loaded deal does not show the saved cards"
shot loaded
passed "dropped, then Ctrl+L on tarv.sav brought the saved deal back"

step="table options"
# The loaded deal ends first: the human drops, and the computers play it out at once.
press "$main" F4
settle
! deal_running || fail "the loaded deal goes on after the human dropped"
# The last four items of the Game menu turn the sounds, the moving table, the growing table
# and watching on; Up from the menu's title reaches the last item first.
read -r mx my _ _ < <(geometry "$main")
for item in 1 2 3 4; do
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
# No window manager maximises: the window takes the whole screen by hand.
xdotool windowmove "$main" 0 0 windowsize "$main" 100% 100%
fills_screen() {
  local width height
  read -r _ _ width height < <(geometry "$main")
  ((width == 1024 && height > 700))
}
wait_for fills_screen || fail "the window did not take the whole screen"
settle
press "$main" F2
# The cards fly from the dealer, then each computer seat waits, marked, and its bet goes
# to the pot: a few frames of it, as fast as they are taken.
frames moving-deal 5
settle
cards_on_table || fail "F2 dealt no cards on the grown table"
grown_backs=$(card_back_pixels)
# The cards have grown with the table: their backs cover more than at the classic size.
((grown_backs > backs * 3 / 2)) || fail "the cards did not grow: $grown_backs pixels of backs, $backs before"
shot grown-table
# The human drops whenever it is his turn; the computers play the deal out one by one.
# The frames after the first drop keep the bets, the hands turning and the pot going.
burst=6
for _ in $(seq 10); do
  deal_running || break
  press "$main" F4
  frames moving-end "$burst"
  burst=0
  settle
  sleep 1
done
for _ in $(seq 40); do
  deal_running || break
  sleep 0.5
done
! deal_running || fail "the watched deal did not end"
shot grown-deal-end
# The deal's end may ask (a Svara) or tell (the game is over) first: the key goes to the
# table only once every box is answered.
settle
press "$main" F2
settle
deal_running || fail "no deal runs after F2"
passed "the Game menu turned the four options on; on a window of the whole screen the table grew" \
  "($grown_backs pixels of card backs, $backs at the classic size) and a watched, moving deal played out"

step="close"
press "$main" alt+x
wait_for window_named "Внимание!" || fail "Alt+X during a deal did not ask"
question=$(window_named "Внимание!")
shot close-question
press "$question" Return
wait_for sh -c "! kill -0 $app_pid" || fail "the program did not exit"
status=0
wait "$app_pid" || status=$?
app_pid=""
((status == 0)) || fail "the program exited with status $status"
passed "Alt+X asked \"Внимание!\", Yes closed the program with status 0"

step="silent sounds"
# Without a sound card the sounds are silent: nothing of them reaches the terminal.
! grep -Ei 'alsa|canberra|pcm' "$work/tarv.log" || fail "the sounds wrote on the terminal"
passed "no sound card, and the sounds said nothing on the terminal"

boxes=""
for title in "${!boxes_seen[@]}"; do boxes+=" \"$title\" x${boxes_seen[$title]}"; done
echo "desktop e2e: passed in ${SECONDS}s; boxes answered:${boxes:- none}; screenshots in $shots"
printf '  %s\n' "${summary[@]}"
