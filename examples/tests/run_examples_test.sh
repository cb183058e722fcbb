#!/usr/bin/env bash
# scripts/run-examples.sh goes on after a failing or crashing example, names each failure with how
# it ended, and exits 1 at the end.
set -euo pipefail
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#!/bin/sh\necho first ran\n' >"$work/first"
printf '#!/bin/sh\necho "Google Drive failed: HTTP 401 Unauthorized" >&2\nexit 1\n' >"$work/second"
printf '#!/bin/sh\nkill -ABRT $$\n' >"$work/third"
printf '#!/bin/sh\nread line && echo "fourth read: $line" || echo fourth ran\n' >"$work/fourth"
chmod +x "$work"/first "$work"/second "$work"/third "$work"/fourth
printf '%s\n' "$work/first" "$work/second" "$work/third" "$work/fourth" >"$work/list"

status=0
"$runner" "$work/list" >"$work/out" 2>&1 || status=$?
cat "$work/out"
fail() { echo "FAILED: $*" >&2; exit 1; }
((status == 1)) || fail "exit status $status, expected 1"
grep -qxF 'first ran' "$work/out" || fail "the first example did not run"
grep -qxF 'fourth ran' "$work/out" || fail "an example after a failure did not run on its own input"
grep -qxF 'Example second failed: it exited with status 1; its own output above says why.' \
  "$work/out" || fail "the failing example is not named"
grep -qxF 'Example third failed: it ended by signal ABRT; its own output above says why.' \
  "$work/out" || fail "the crashing example is not named"
grep -qxF 'Examples that failed: second third' "$work/out" || fail "no summary"

printf '%s\n' "$work/first" >"$work/good"
"$runner" "$work/good" >/dev/null || fail "a list of passing examples failed"
echo "ok"
