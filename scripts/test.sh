#!/usr/bin/env bash
# Usage: scripts/test.sh [--help]
#
# Installs what is missing (Debian packages), builds everything and runs every test: once in a
# release build (build/release), once with AddressSanitizer and UndefinedBehaviorSanitizer, fuzz
# replays included (build/sanitize), the thread-heavy parts once with ThreadSanitizer
# (build/tsan), then fuzzes every fuzz target briefly when clang's libFuzzer is at hand. Between
# the first two it installs the release build into a temporary prefix and builds an outside
# project against it (build/consumer), which compiles every installed header on its own. CI runs
# this script (.ci/run).
#
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of compile, test and fuzzing jobs (default: one per
# processor; a compile job takes up to 720 MiB of memory, README).
set -euo pipefail
if [[ "${1:-}" == "--help" || "${1:-}" == "-h" ]]; then
  sed -n '2,/^set /{/^set /d;s/^# \{0,1\}//;p}' "$0"  # the comment above
  exit 0
fi
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
build() {  # build <dir> <cmake args...>
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DQZ_DEVELOPER=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# Line tables only (-g1): backtraces keep their lines, and the build takes a fifth less time than
# with full debug information.
build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
scripts/check-layers.sh build/release
ctest --test-dir build/release -j "$jobs" --output-on-failure --no-tests=error
scripts/check-design-packages.sh build/release

# The package as a C++ user gets it: installed into a temporary prefix, found by an outside
# project that sets no C++ standard, compiles every installed header on its own (the public
# headers' check, over what a user gets) and lists Drive files and a Dropbox folder against a
# loopback stand-in server.
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build/release --prefix "$prefix" >/dev/null
PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --exists --print-errors qz-gapis08 qz-dropboxapi
# A program built with pkg-config's flags alone (they carry the C++ standard) runs.
mkdir -p build/consumer
c++ examples/datatypes_example.cpp -o build/consumer/datatypes_example -Wl,-rpath,"$prefix/lib" \
  $(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags --libs qz-cloudcore)
build/consumer/datatypes_example >/dev/null
# The design-time host and packages as installed find the suite's libraries from where they lie.
"$prefix/bin/qz-designhost" --list "$prefix/lib/qz/design/libdclboxapi.so" \
  | grep -qxF 'page "QZ Connection" 1 classes'
# The installed explorer draws its first page without a display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$prefix/config" \
  "$prefix/bin/qz-apiexplorer" --render-once "$prefix/explorer.png"
cmake -S tests/package_consumer -B build/consumer -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build build/consumer -j "$jobs"
env -u QZ_GOOGLE_ACCESS_TOKEN -u QZ_DROPBOX_ACCESS_TOKEN build/consumer/cloud_files \
  | tee build/consumer/output.txt
grep -q 'report.pdf' build/consumer/output.txt && grep -q '/notes.txt' build/consumer/output.txt
# expect_readme_program PROGRAM STATUS TEXT [ENV...]: the README's PROGRAM, run with the
# environment changes ENV (as env takes them), ends with STATUS and TEXT in what it writes to stderr.
expect_readme_program() {
  local program=$1 expected=$2 text=$3 status=0
  shift 3
  env "$@" "build/consumer/readme_$program" 2>build/consumer/readme.err || status=$?
  if ((status != expected)) || ! grep -qF -- "$text" build/consumer/readme.err; then
    cat build/consumer/readme.err >&2
    echo "the README's $program ended with status $status" >&2
    exit 1
  fi
}
# The README's own programs report a failed call and exit 1 instead of ending in an uncaught
# exception (the connection goes to a proxy address where nothing listens, so no answer comes);
# without a token they name the variable to set and exit 2.
nowhere=(https_proxy=http://127.0.0.1:9 no_proxy= NO_PROXY=)
expect_readme_program app 1 'Drive failed: no answer: ' QZ_GOOGLE_ACCESS_TOKEN=x "${nowhere[@]}"
expect_readme_program app 2 'Set QZ_GOOGLE_ACCESS_TOKEN ' -u QZ_GOOGLE_ACCESS_TOKEN
expect_readme_program dropbox_app 1 'Dropbox failed: ' QZ_DROPBOX_ACCESS_TOKEN=x "${nowhere[@]}"
expect_readme_program dropbox_app 2 'Set QZ_DROPBOX_ACCESS_TOKEN ' -u QZ_DROPBOX_ACCESS_TOKEN

build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize -j "$jobs" --output-on-failure --no-tests=error -LE bench

# ThreadSanitizer over the runtime core, one Google binding, Dropbox and the search library, and
# the token files that Drive, Box and Dropbox share between processes and threads: their unit and
# loopback tests, the thread stress tests among them. Only these folders are built (no GUI, no
# benchmarks), at -O1 with line tables, to keep the job short on two cores. What the checker
# cannot judge in third-party code is suppressed in tests/support/tsan_suppressions.cpp.
tsan_dirs=(core/tests bindings/google/gapicore/tests bindings/google/gapis08/tests
           bindings/google/tests bindings/dropbox/tests search/tests tests/token_files)
cmake -S . -B build/tsan -G Ninja -DQZ_DEVELOPER=ON -DQZ_TSAN=ON -DQZ_BUILD_UI=OFF \
  -DQZ_BINDINGS="gapis08;dropboxapi;boxapi" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
cmake --build build/tsan -j "$jobs" --target "${tsan_dirs[@]/%//all}"
for dir in "${tsan_dirs[@]}"; do
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "build/tsan/$dir" -j "$jobs" --output-on-failure --no-tests=error -L 'unit|loopback'
done

# A bounded fuzzing run of about three minutes: the targets fuzz side by side, as many at once as
# the jobs and memory allow, and share that time by their shares (scripts/fuzz.sh fuzzes longer).
scripts/fuzz.sh -t 180 -j "$jobs"
