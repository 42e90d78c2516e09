#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_package.sh DIR [SECONDS]
# Checks the Debian package that scripts/package.sh left in DIR without installing it:
# lintian finds no error and no warning (its whole report is printed), and the package's
# files, unpacked into a scratch root, hold the program, its help file, a valid launcher
# and readable manual pages. The unpacked program is then started the way its launcher
# starts it, with a scratch HOME, on a private X server: the options dialog's OK must write
# Tarv.ini into $XDG_DATA_HOME/tarv (~/.local/share/tarv without it), the Save dialog must
# open there, and F1 must find the help file; a data folder that cannot be made must be
# reported. Fails, naming its step, after SECONDS (240).
set -eEuo pipefail
dir=$(realpath "$1")
deadline=$((SECONDS + ${2:-240}))
# shellcheck source=../ui/private_display.sh
source "$(dirname "$(realpath "$0")")/../ui/private_display.sh"
unset DISPLAY
work=$(mktemp -d)
trap 'stop_private_display; rm -rf "$work"' EXIT

step="start"
fail() {
  echo "package check: step '$step' failed: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    echo "windows on screen:" >&2
    visible_windows | sed 's/^/  /' >&2 || true
    import -window root "$dir/launcher-failure.png" 2>/dev/null && echo "screen: $dir/launcher-failure.png" >&2
  fi
  if [ -s "$work/tarv.log" ]; then
    echo "program output:" >&2
    sed 's/^/  /' "$work/tarv.log" >&2
  fi
  exit 1
}
error=0
trap 'error=$?; ((BASH_SUBSHELL)) || fail "line $LINENO: $BASH_COMMAND returned $error"' ERR

shopt -s nullglob
debs=("$dir"/tarv_*.deb)
changes=("$dir"/tarv_*.changes)
((${#debs[@]} == 1 && ${#changes[@]} == 1)) || fail "$dir holds no single tarv .deb and .changes"
deb=${debs[0]}
version=$(dpkg-deb --field "$deb" Version)

step="lintian"
# Every tag lintian knows of is shown; only errors and warnings fail.
status=0
lintian --info --display-info --display-experimental --pedantic --fail-on error,warning \
  "${changes[0]}" >"$work/lintian.txt" 2>&1 || status=$?
echo "lintian on $(basename "${changes[0]}"):"
sed 's/^/  /' "$work/lintian.txt"
((status == 0)) || fail "lintian reports errors or warnings (status $status)"

step="contents"
root=$work/root
dpkg-deb --extract "$deb" "$root"
program=$root/usr/games/tarv
[ -x "$program" ] || fail "no program /usr/games/tarv"
[ -s "$root/usr/share/tarv/tarvru.chm" ] || fail "no help file /usr/share/tarv/tarvru.chm"
# The sounds' module, which the program loads only when the sounds are on: the program
# itself does not link libcanberra.
modules=("$root"/usr/lib/*/tarv/tarv_canberra.so)
[ -f "${modules[0]}" ] || fail "no sound module /usr/lib/<triplet>/tarv/tarv_canberra.so"
[[ $(readelf -d "$program") != *libcanberra* ]] || fail "/usr/games/tarv links libcanberra"
# So is the network table's, loaded only when a table is hosted or joined.
[ -f "$(dirname "${modules[0]}")/tarv_network.so" ] || fail "no network module beside the sound module"
for library in Qt6Network Qt6WebSockets Qt6HttpServer qrencode; do
  [[ $(readelf -d "$program") != *lib$library* ]] || fail "/usr/games/tarv links lib$library"
done
launchers=("$root"/usr/share/applications/*.desktop)
((${#launchers[@]} == 1)) || fail "not one launcher in /usr/share/applications"
launcher=${launchers[0]}
# The validator fails only on errors; its warnings and hints are faults here too.
validation=$(desktop-file-validate "$launcher" 2>&1) || fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
for page in man6/tarv.6.gz ru/man6/tarv.6.gz; do
  [ -f "$root/usr/share/man/$page" ] || fail "no manual page /usr/share/man/$page"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings --local-file "$root/usr/share/man/$page" 2>"$work/man.err") ||
    fail "man cannot show $page"
  [ ! -s "$work/man.err" ] || fail "man warns about $page: $(cat "$work/man.err")"
  [[ $text == *"--user-data"* ]] || fail "$page does not describe --user-data"
done
# The table server: its program, its page, and its unit, shipped but neither enabled nor started.
[ -x "$root/usr/games/tarv-server" ] || fail "no program /usr/games/tarv-server"
for page in man6/tarv-server.6.gz ru/man6/tarv-server.6.gz; do
  [ -f "$root/usr/share/man/$page" ] || fail "no manual page /usr/share/man/$page"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings --local-file "$root/usr/share/man/$page" >/dev/null 2>"$work/man.err" ||
    fail "man cannot show $page"
  [ ! -s "$work/man.err" ] || fail "man warns about $page: $(cat "$work/man.err")"
done
units=("$root"/{usr/,}lib/systemd/system/tarv-server.service)
[[ -f ${units[0]} || -f ${units[1]} ]] || fail "no unit tarv-server.service"
# debhelper's snippet that enables a unit on a first installation says so in a comment;
# the one for a unit left disabled only keeps an administrator's own choice.
postinst=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./postinst 2>/dev/null || true)
[[ $postinst != *"defaults to true"* && $postinst != *"deb-systemd-invoke start"* ]] ||
  fail "the package enables or starts tarv-server.service"
shown=$(QT_QPA_PLATFORM=offscreen "$program" --version 2>/dev/null)
[ "$shown" = "Tarv $version" ] || fail "the program says '$shown', the package is $version"
echo "package check: $(basename "$deb") holds /usr/games/tarv ($shown), its help file, a valid launcher and the manual pages"

step="launcher"
exec_line=$(grep -m1 '^Exec=' "$launcher") || fail "the launcher has no Exec line"
read -ra command <<<"${exec_line#Exec=}"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export HOME=$work/home
export PATH=$root/usr/games:$PATH
mkdir "$HOME"
start_private_display "$work/display" "$work/xvfb.log"

# Starts the launcher's command from the home folder, as a desktop does, with DATA_HOME as
# XDG_DATA_HOME (unset when empty); folder is where the game should keep its files.
start_launcher() {
  local data_home=$1
  (
    cd "$HOME"
    if [ -n "$data_home" ]; then export XDG_DATA_HOME=$data_home; else unset XDG_DATA_HOME; fi
    exec "${command[@]}"
  ) >"$work/tarv.log" 2>&1 &
  app_pid=$!
  folder=${data_home:-$HOME/.local/share}/tarv
}
# Answers the options dialog with OK and waits for the settings file in the game's folder.
apply_options() {
  wait_for window_named "Настройки" || fail "the options dialog did not open"
  press "$(window_named "Настройки")" Return
  wait_for test -f "$folder/Tarv.ini" || fail "OK did not write $folder/Tarv.ini"
  [ ! -e "$HOME/Tarv.ini" ] || fail "Tarv.ini was written into the home folder too"
  wait_for window_named "Карточная игра Тарв" || fail "the table window is not shown"
  main=$(window_named "Карточная игра Тарв")
}
# Waits for the program to end with STATUS.
ended_with() {
  wait_for sh -c "! kill -0 $app_pid" || fail "the program did not end"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  ((status == $1)) || fail "the program exited with status $status, not $1"
}

start_launcher ""
apply_options
# The Save dialog opens in the game's folder: a bare name typed there lands in it.
press "$main" ctrl+s
wait_for window_named "Записать игру" || fail "Ctrl+S did not open the save dialog"
dialog=$(window_named "Записать игру")
xdotool windowfocus "$dialog"
xdotool type --delay 20 probe
press "$dialog" Return
wait_for test -f "$folder/probe.sav" || fail "the save dialog did not save probe.sav into $folder"
# The help file is found from /usr/games in the package's own /usr/share/tarv.
press "$main" F1
wait_for help_window || fail "F1 did not open the help window"
help=$(help_window)
press "$help" Escape
wait_for is_gone "$help" || fail "Esc did not close the help window"
press "$main" alt+x
ended_with 0
echo "package check: '${exec_line#Exec=}' from the home folder kept Tarv.ini and probe.sav in ~/.local/share/tarv; F1 found the help"

start_launcher "$work/data home"
apply_options
press "$main" alt+x
ended_with 0
echo "package check: with XDG_DATA_HOME set, Tarv.ini went to \$XDG_DATA_HOME/tarv"

# A folder that cannot be made is said in a box, and the game does not start elsewhere.
touch "$work/blocked"
start_launcher "$work/blocked"
wait_for window_named Tarv || fail "no box says that $folder cannot be made"
press "$(window_named Tarv)" Return
ended_with 1
[ ! -e "$HOME/Tarv.ini" ] || fail "the game went on in the home folder"
echo "package check: a data folder that cannot be made is reported, and the program ends with status 1"
echo "package check: passed in ${SECONDS}s"
