#!/bin/sh
# Draws a help picture with `vexlo render` where the machine can; where it
# cannot (no web engine to start), says so and leaves the picture out.
# Usage: soft-picture.sh VEXLO INPUT OUTPUT
QT_QPA_PLATFORM=offscreen "$1" render "$2" -o "$3" >/dev/null 2>&1 || echo "warning: help picture $(basename "$3") not drawn"
exit 0
