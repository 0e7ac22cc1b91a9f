#!/bin/sh
# vexlo formula MARKUP --png OUT: the picture is written as a PNG and the four
# lines are still printed; a picture that cannot be written fails with 2.
# usage: CheckPng.sh VEXLO OUTDIR
set -u
vexlo=$1
out=$2/formula-picture.png
rm -f "$out"
lines=$("$vexlo" formula "[drob[1][x]]" x=4 --png "$out") || { echo "status $?"; exit 1; }
[ "$(echo "$lines" | grep -c '^value: 0.25$')" = 1 ] || { echo "no value line: $lines"; exit 1; }
[ -s "$out" ] || { echo "no picture"; exit 1; }
magic=$(head -c 8 "$out" | od -An -c | tr -d ' ')
[ "$magic" = '211PNG\r\n032\n' ] || { echo "not a PNG: $magic"; exit 1; }
"$vexlo" formula "[x]" --png "$2/no-such-folder/x.png" >/dev/null 2>&1
status=$?
[ "$status" = 2 ] || { echo "unwritable picture: status $status"; exit 1; }
"$vexlo" formula "[x]" --png >/dev/null 2>&1
[ "$?" = 2 ] || { echo "--png without a file name accepted"; exit 1; }
echo "picture ok"
