#!/usr/bin/env bash
# Fails when a Windows program or DLL imports a DLL that Windows does not
# have and that is not libsndfile's (the one library shipped as a DLL): a
# compiler runtime DLL (libstdc++, libgcc_s, libwinpthread) would be missing
# on the user's machine.
#   check_dlls.sh <file.exe|file.dll>...
set -euo pipefail
system='^(kernel32|user32|gdi32|winmm|imm32|ole32|oleaut32|version|uuid|advapi32|setupapi|shell32|comctl32|comdlg32|ws2_32|msvcrt|shlwapi|dinput8|dxguid|hid|cfgmgr32|gdiplus|winspool|ucrtbase|api-ms-win-.*|libsndfile-1)\.dll$'
status=0
for file in "$@"; do
  imports=$(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p') ||
    { echo "FAIL: cannot read $file" >&2; status=1; continue; }
  while read -r dll; do
    if ! printf '%s\n' "$dll" | tr 'A-Z' 'a-z' | grep -qE "$system"; then
      echo "FAIL: $(basename "$file") needs $dll, which is not a system DLL" >&2
      status=1
    fi
  done <<<"$imports"
done
exit $status
