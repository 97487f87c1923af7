#!/usr/bin/env bash
# Runs a command on the current X display with a window manager beside it.
# The framework's X11 code asks for the window manager's atoms when it puts a
# window on the desktop (as a host does with a plug-in's editor); on a bare
# virtual display they do not exist and the X server refuses the window.
set -u

openbox --sm-disable >/dev/null 2>&1 &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null' EXIT

# Give it a moment to claim the display.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

"$@"
