#!/usr/bin/env bash
# Installs what is missing, builds the libraries and the examples (no tests) and runs the examples,
# the main one first. They reach the real services when the environment holds tokens (README).
# Where a display is available it ends by opening the API explorer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# CI forces the developer targets on; this job builds only what the examples need.
env -u CI cmake -S . -B build/main -G Ninja -DQZ_DEVELOPER=OFF -DQZ_EXAMPLES=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/main -j "$(nproc)"
cmake --build build/main --target run_examples
explorer=build/main/design/apiexplorer/app/qz-apiexplorer
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "== Opening the API explorer ($explorer) =="
  exec "$explorer"
fi
echo "No display: to browse the services and their operations, open the API explorer on a desktop:"
echo "    $explorer"
