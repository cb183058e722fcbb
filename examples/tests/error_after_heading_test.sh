#!/usr/bin/env bash
# An example's error, written to a pipe with its output, comes after its heading, and names the
# folder searched apart from the one not found.
set -euo pipefail
program=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
env -u QZ_DROPBOX_ACCESS_TOKEN QZ_DROPBOX_FOLDER=/photos/nothere "$program" 2>&1 | cat >"$out" ||
  status=$?
cat "$out"
fail() { echo "FAILED: $*" >&2; exit 1; }
head -n 1 "$out" | grep -q '^== Cloud storage' || fail "the heading is not the first line"
tail -n 1 "$out" | grep -qxF 'cloud storage failed: the folder "/Photos" holds no folder "nothere"' ||
  fail "the error is not the last line, or does not name both folders"
echo ok
