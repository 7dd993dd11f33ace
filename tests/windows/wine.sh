#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix PREFIX, which the first run makes, without the
# Mono and Gecko installers. A wineserver stays for half a minute after the last program ends,
# so that the next start costs no server start; `WINEPREFIX=PREFIX wineserver -k` ends it.
# Usage: wine.sh PREFIX PROGRAM [ARGUMENT...]
set -euo pipefail
export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shift
mkdir -p "$(dirname "$WINEPREFIX")"
# One run at a time makes the prefix and starts the server; the others wait for it. The server
# must not inherit the lock.
exec 9>"$WINEPREFIX.lock"
flock 9
[[ -f $WINEPREFIX/system.reg ]] || wineboot --init >/dev/null 2>&1 9>&-
wineserver -p30 >/dev/null 2>&1 9>&- || true
exec 9>&-
exec wine "$@"
