#!/usr/bin/env bash
# windowmanager.sh NAME DIR: runs a window manager and its compositor on $DISPLAY,
# as a desktop session would, inside the D-Bus session it is started in
# (dbus-run-session). NAME: openbox (with picom), kwin or mutter (both in their
# X11 mode, compositing themselves). DIR holds the session's runtime, settings
# and log, so nothing of the user's own desktop is read or written.
# Prints the session bus's address first, for the programs under test to share.
set -euo pipefail
name=$1 dir=$2
echo "$DBUS_SESSION_BUS_ADDRESS"
mkdir -p "$dir/runtime" "$dir/config" "$dir/cache"
chmod 700 "$dir/runtime"
export XDG_RUNTIME_DIR=$dir/runtime XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache
exec >"$dir/$name.log" 2>&1 </dev/null
case $name in
openbox)
    # picom starts once openbox has taken the windows there are: openbox loses
    # the windows mapped while it starts, and the compositor's selection is
    # what tells the tests that the desktop is ready. Without a configuration
    # of its own picom would read the user's.
    exec openbox --startup "picom --config /dev/null --backend xrender"
    ;;
kwin)
    # KDE_DEBUG: a crash is written to the log instead of opening the crash dialog.
    export QT_QPA_PLATFORM=xcb KDE_DEBUG=1
    exec kwin_x11 --replace
    ;;
mutter)
    # Its settings' defaults, without a settings daemon.
    export GSETTINGS_BACKEND=memory
    exec mutter --x11 --replace
    ;;
*)
    echo "unknown window manager: $name" >&2
    exit 2
    ;;
esac
