#!/usr/bin/env bash
# xserver.sh start STATE_DIR        starts Xvfb on a free display, waits until it answers
# xserver.sh stop STATE_DIR         stops it
# xserver.sh run STATE_DIR CMD...   runs CMD with DISPLAY set to that server
set -euo pipefail
action=$1 state=$2
shift 2
case $action in
start)
    mkdir -p "$state"
    rm -f "$state/display"
    # -displayfd picks a free display and writes its number once the server is ready.
    # -noreset: the server would otherwise reset when the last client leaves, and a
    # program started during the reset cannot connect.
    # No output of Xvfb may stay attached to CTest's pipes, or CTest waits for it.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -extension GLX \
        3>"$state/display" >"$state/xvfb.log" 2>&1 </dev/null &
    echo $! >"$state/pid"
    for _ in $(seq 100); do
        [[ -s $state/display ]] && { echo "Xvfb on :$(cat "$state/display")"; exit 0; }
        sleep 0.1
    done
    echo "Xvfb did not start:" >&2
    cat "$state/xvfb.log" >&2
    exit 1
    ;;
stop)
    [[ -f $state/pid ]] && kill "$(cat "$state/pid")" 2>/dev/null || true
    rm -f "$state/pid" "$state/display"
    ;;
run)
    DISPLAY=:$(tr -d '[:space:]' <"$state/display")
    export DISPLAY
    export QT_QPA_PLATFORM=xcb
    exec "$@"
    ;;
esac
