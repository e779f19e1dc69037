#!/bin/sh
# Usage: wine-server.sh start|stop <wine64> <wineserver64>, with WINEPREFIX set.
# start: leaves a persistent wine server running, and boots the prefix (made on the first run):
# wine's background processes (services.exe, winedevice.exe, ...) start here, not in a test;
# stop: ends the server and every wine process of the prefix.
# Their output goes to a log beside the prefix: the server and the background processes keep
# what they inherit open, and CTest would wait for its pipe to close.
set -eu
log="$WINEPREFIX.log"
case "$1" in
start)
    mkdir -p "$WINEPREFIX"
    "$3" -k </dev/null >>"$log" 2>&1 || true # a server left by an earlier run
    "$3" -w </dev/null >>"$log" 2>&1
    setsid -w "$3" -p </dev/null >>"$log" 2>&1
    "$2" wineboot </dev/null >>"$log" 2>&1
    ;;
stop)
    "$3" -k </dev/null >>"$log" 2>&1 || true
    ;;
*)
    echo "usage: $0 start|stop wine64 wineserver64" >&2
    exit 2
    ;;
esac
