#!/bin/sh
# CheckCli.sh EXPECTED_FILE EXPECTED_STATUS PROGRAM ARGS...: runs the program
# and compares its standard output and exit status with the expected ones.
expected=$1; status=$2; shift 2
out=$("$@"); rc=$?
if [ "$rc" != "$status" ]; then echo "exit status $rc, expected $status"; echo "$out"; exit 1; fi
if [ "$out" != "$(cat "$expected")" ]; then
  echo "output differs:"; echo "$out"; echo "expected:"; cat "$expected"; exit 1
fi
