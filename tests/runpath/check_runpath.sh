#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_runpath.sh READELF DIR...: every ELF executable under the folders may search for
# its libraries (RPATH, RUNPATH) only in absolute folders. The loader reads an empty
# entry as the current folder, and a relative one from it: a program started where
# someone could plant a library would load it.
set -euo pipefail
readelf=$1
shift
checked=0
faults=()
while IFS= read -r -d '' file; do
  # Scripts and data files may be executable too.
  [[ $(head -c 4 "$file" | od -An -tx1 | tr -d ' \n') == 7f454c46 ]] || continue
  checked=$((checked + 1))
  # Lines such as " 0x...1d (RUNPATH)  Library runpath: [/a:/b]" give "RUNPATH /a:/b".
  while read -r kind path; do
    # Each entry on a line of its own; an empty path is one empty entry.
    unsafe=$(awk -F: '{ if (NF == 0) print "(empty)"
                        for (i = 1; i <= NF; i++) if ($i == "") print "(empty)"; else if ($i !~ /^\//) print $i }' \
      <<<"$path" | sort | uniq -c | awk '{ printf "%s%s x%d", sep, $2, $1; sep = ", " }')
    if [[ -n $unsafe ]]; then faults+=("$file: $kind [$path]: $unsafe"); fi
  done < <("$readelf" -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\1 \2/p')
done < <(find "$@" -type f -perm -u+x -print0)

if ((checked == 0)); then
  echo "no executables under $*" >&2
  exit 1
fi
if ((${#faults[@]})); then
  printf '%s\n' "${faults[@]}" >&2
  exit 1
fi
echo "$checked executables search only absolute folders"
