#!/usr/bin/env bash
# windowmanager.sh NAME DIR: runs a desktop's window manager and compositor as a
# session would, inside the D-Bus session it is started in (dbus-run-session).
# NAME: openbox (with picom), kwin or mutter on the X server named by $DISPLAY
# (KWin and Mutter in their X11 mode, compositing themselves); or
# mutter-wayland (GNOME's) or kwin-wayland (KDE Plasma's): a Wayland compositor
# on a virtual screen of its own, with XWayland. DIR holds the session's runtime,
# settings and log, so nothing of the user's own desktop is read or written.
#
# Prints what the programs under test need in their environment to join the
# session, one NAME=value a line (the session bus; for a Wayland session also
# its displays), then "ready". The session runs until it is ended or its
# standard input closes (the test went away), and then ends all it started.
set -euo pipefail
name=$1 dir=$2
mkdir -p "$dir/runtime" "$dir/config" "$dir/cache"
chmod 700 "$dir/runtime"
export XDG_RUNTIME_DIR=$dir/runtime XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache
# Mutter's settings' defaults, without a settings daemon; a KWin crash written
# to the log instead of opening the crash dialog.
export GSETTINGS_BACKEND=memory KDE_DEBUG=1
# 3: where the environment goes; 4: the test's end of the session. Neither is
# the window manager's.
exec 3>&1 4<&0 >"$dir/$name.log" 2>&1 </dev/null
# Whatever way the session ends, all it started ends with it: the window
# manager first, which ends what it started (XWayland) and takes its files
# away as at the end of a desktop session, then all else, which shares the
# process group dbus-run-session was started in. One that hangs is killed.
windowManager=
stop() {
    trap - EXIT
    if [ -n "$windowManager" ]; then
        kill -TERM "$windowManager" 2>/dev/null || true
        { sleep 10; kill -KILL 0; } &
        wait "$windowManager" 2>/dev/null || true
    fi
    kill -TERM 0
}
trap stop EXIT

report() {
    echo "$1" >&3
}

# Waits up to 60 seconds, what a loaded machine can take to start a compositor,
# for the shell condition to hold while the window manager runs.
await() {
    for _ in $(seq 600); do
        if eval "$1"; then
            return 0
        fi
        if ! kill -0 "$windowManager" 2>/dev/null; then
            echo "windowmanager.sh: $name ended before it came up" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "windowmanager.sh: $name did not come up within 60 seconds ($1 never held)" >&2
    return 1
}

# XWayland listens in /tmp/.X11-unix, which must be writable by all, as the X
# servers make it: Mutter would make a missing one through the umask.
x11SocketFolder() {
    [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
}

report "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"
case $name in
openbox)
    # picom starts once openbox has taken the windows there are: openbox loses
    # the windows mapped while it starts, and the compositor's selection is
    # what tells the tests that the desktop is ready. Without a configuration
    # of its own picom would read the user's.
    openbox --startup "picom --config /dev/null --backend xrender" 3>&- 4<&- &
    windowManager=$!
    ;;
kwin)
    QT_QPA_PLATFORM=xcb kwin_x11 --replace 3>&- 4<&- &
    windowManager=$!
    ;;
mutter)
    mutter --x11 --replace 3>&- 4<&- &
    windowManager=$!
    ;;
mutter-wayland)
    x11SocketFolder
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
    mutter --wayland --headless --virtual-monitor 1280x800 3>&- 4<&- &
    windowManager=$!
    # Mutter names its displays in its log, and keeps XWayland's key beside
    # its Wayland socket.
    await "grep -q 'Using Wayland display name' '$dir/$name.log'"
    x11=$(grep -m1 -o 'Using public X11 display :[0-9]*' "$dir/$name.log")
    wayland=$(grep -m1 -o "Using Wayland display name '[^']*'" "$dir/$name.log" | cut -d"'" -f2)
    await 'ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* >/dev/null 2>&1'
    report "DISPLAY=${x11##* }"
    report "XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)"
    report "WAYLAND_DISPLAY=$wayland"
    report "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"
    report "XDG_SESSION_TYPE=wayland"
    ;;
kwin-wayland)
    x11SocketFolder
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM
    # KWin's binary carries a file capability (to raise its limits) that a
    # container cannot grant, so exec would refuse it; a copy carries none.
    cp "$(command -v kwin_wayland)" "$dir/kwin_wayland"
    # KWin starts the program it is given once XWayland is up, with the
    # session's displays in its environment: this one writes them down.
    printf '%s\n' '#!/bin/sh' \
        'printf "DISPLAY=%s\nXAUTHORITY=%s\nWAYLAND_DISPLAY=%s\n" "$DISPLAY" "${XAUTHORITY:-}" "$WAYLAND_DISPLAY" \' \
        '    >"$0.part" && mv "$0.part" "$0.env"' \
        >"$dir/displays"
    chmod +x "$dir/displays"
    "$dir/kwin_wayland" --virtual --width 1280 --height 800 --xwayland --no-lockscreen -- "$dir/displays" 3>&- 4<&- &
    windowManager=$!
    await '[ -f "$dir/displays.env" ]'
    while read -r variable; do
        report "$variable"
    done <"$dir/displays.env"
    report "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"
    report "XDG_SESSION_TYPE=wayland"
    ;;
*)
    echo "unknown window manager: $name" >&2
    exit 2
    ;;
esac
report ready
exec 3>&-

# Whichever comes first: the window manager ends, or the test's end closes.
cat <&4 >/dev/null &
exec 4<&-
wait -n "$windowManager" $! || true
