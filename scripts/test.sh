#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a release build, once
# with AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes every fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
build() {  # build <dir> <cmake args...>
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DQZ_DEVELOPER=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
scripts/check-layers.sh build/release
ctest --test-dir build/release -j "$jobs" --output-on-failure --no-tests=error

build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize -j "$jobs" --output-on-failure --no-tests=error -LE bench

# A short real fuzzing run of every fuzz target (60 s each), when clang's libFuzzer is at hand.
fuzz_probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if command -v clang++ >/dev/null 2>&1 &&
   echo "$fuzz_probe" | clang++ -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - \
     >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DQZ_DEVELOPER=ON -DQZ_SANITIZE=ON \
    -DQZ_FUZZ_LIBFUZZER=ON -DQZ_BUILD_UI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/fuzz -j "$jobs" --target qz_fuzz_targets
  while read -r target corpus; do
    [ -n "$target" ] || continue
    scratch="build/fuzz/corpus/$(basename "$target")"
    mkdir -p "$scratch"
    ASAN_OPTIONS=detect_leaks=1 "$target" -max_total_time=60 -timeout=30 -max_len=4096 \
      -artifact_prefix=build/fuzz/ "$scratch" "$corpus" </dev/null
  done < build/fuzz/fuzz_targets.txt
else
  echo "clang's libFuzzer is not available: fuzzing skipped"
fi
