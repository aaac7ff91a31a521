#!/usr/bin/env bash
# Starts the program on its simulated drive:
#   scripts/demo.sh BUILD_DIR [more pellam-servo options]
# The drive runs inside the program on a pseudo-terminal, whose device is picked in the
# port list; press "打开串口" to connect (or pass --connect).
#
# Without a display ($DISPLAY and $WAYLAND_DISPLAY both empty) there is nothing to show
# the window on: the script says how to run it under Xvfb and exits with status 2, unless
# --screenshot FILE is given, in which case it runs under xvfb-run, saves the window as a
# PNG and ends.
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: scripts/demo.sh BUILD_DIR [pellam-servo options]" >&2
    exit 1
fi
build=$1
shift
exe="$build/src/app/pellam-servo"
if [ ! -x "$exe" ]; then
    echo "demo: $exe is not built yet (run: make build)" >&2
    exit 1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$exe" --demo "$@"
fi

xvfb=(xvfb-run -a -s '-screen 0 1280x1024x24')
for arg in "$@"; do
    if [ "$arg" = "--screenshot" ]; then
        if command -v xvfb-run >/dev/null; then
            exec "${xvfb[@]}" "$exe" --demo "$@"
        fi
        echo "demo: xvfb-run is missing (scripts/install-deps.sh installs it)" >&2
        exit 2
    fi
done

cat >&2 <<MSG
demo: no display (\$DISPLAY and \$WAYLAND_DISPLAY are empty), so the window cannot be shown.
Run it on a virtual display and keep a screenshot instead:
  xvfb-run -a -s '-screen 0 1280x1024x24' $exe --demo --connect --screenshot demo.png
or: scripts/demo.sh $build --connect --screenshot demo.png
MSG
exit 2
