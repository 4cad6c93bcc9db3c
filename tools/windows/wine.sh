# shellcheck shell=bash
# Sourced: runs Windows programs under Wine in a prefix of this run's own,
# inside $work (set by the caller), with Wine's own debug output off.
#   wine_start   once, after DISPLAY is set (about ten seconds)
#   wine_run     wine_run <program.exe> [arguments...]
#   wine_stop    at the end; stops this prefix's wineserver
# shellcheck disable=SC2154 # work: set by the caller (tests/e2e/lib.sh)
wine_start() {
  export WINEPREFIX=$work/wine WINEDEBUG=-all WINEARCH=win64
  # No Mono or Gecko: their install prompts would stall a headless run.
  export WINEDLLOVERRIDES="mscoree=;mshtml="
  wineboot -i >/dev/null 2>&1 || { echo "FAIL: wineboot -i did not finish" >&2; return 1; }
  wineserver -w
}

wine_run() {
  wine "$@"
}

wine_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  return 0
}
