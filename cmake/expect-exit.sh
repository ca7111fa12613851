#!/usr/bin/env bash
# Runs a command and passes when it exits with the given code: expect-exit.sh CODE COMMAND [ARGS...]
expected=$1
shift
"$@"
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "expect-exit: exit code $status, expected $expected"
  exit 1
fi
echo "expect-exit: exit code $status, as expected"
