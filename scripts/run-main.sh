#!/usr/bin/env bash
# Installs what is missing, builds the libraries and the examples (no tests) into build/main and
# runs the examples, the main one first, each on its own. They reach the real services when the
# environment holds tokens (README). It ends by saying how to install the libraries for a project
# of your own and, where a display is available, by opening the API explorer. A failed build stops
# it at once; a failed example is named, the others still run, and the script exits 1 at the end.
#
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of compile jobs (default: one per processor; each
# takes up to 720 MiB of memory, README).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# CI forces the developer targets on; this job builds only what the examples need.
env -u CI cmake -S . -B build/main -G Ninja -DQZ_DEVELOPER=OFF -DQZ_EXAMPLES=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/main -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
examples_status=0
scripts/run-examples.sh build/main/examples/examples.list || examples_status=$?
echo
echo "To use the libraries from a project of your own (README, \"Your own project\"), install them:"
echo "    cmake --install build/main --prefix /opt/qz"
explorer=build/main/design/apiexplorer/app/qz-apiexplorer
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "== Opening the API explorer ($explorer) =="
  "$explorer" || echo "The API explorer ended with status $?." >&2
else
  echo "No display: to browse the services and their operations, open the API explorer on a desktop:"
  echo "    $explorer"
  echo "Here it can still draw its first page into a picture (offscreen, as there is no display):"
  echo "    $explorer --render-once explorer.png"
fi
if ((examples_status != 0)); then
  echo "The libraries built, but an example failed (named above with its reason)." >&2
fi
exit "$examples_status"
