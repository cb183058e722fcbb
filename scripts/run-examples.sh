#!/usr/bin/env bash
# Usage: scripts/run-examples.sh LIST
#
# Runs the programs LIST names (one path per line), in order and each on its own: a program that
# fails is named with how it ended, and the ones after it still run. Exits 1 when any failed.
# scripts/run-main.sh runs the examples this way (the build writes their list).
set -uo pipefail
if [[ $# -ne 1 || ! -r "$1" ]]; then
  echo "usage: $0 LIST (a readable file naming one program per line)" >&2
  exit 2
fi
failed=()
while IFS= read -r program <&3; do
  [[ -n "$program" ]] || continue
  name=$(basename "$program")
  "$program" </dev/null
  status=$?
  if ((status == 0)); then
    echo
    continue
  fi
  if ((status > 128)); then
    how="ended by signal $(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128)))"
  else
    how="exited with status $status"
  fi
  echo "Example $name failed: it $how; its own output above says why." >&2
  echo
  failed+=("$name")
done 3<"$1"
if ((${#failed[@]})); then
  echo "Examples that failed: ${failed[*]}" >&2
  exit 1
fi
