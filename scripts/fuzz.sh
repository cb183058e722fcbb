#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer binaries (clang, ASan, UBSan) in build/libfuzzer and fuzzes
# them one after another.
#
#   scripts/fuzz.sh [-s SECONDS | -t TOTAL_SECONDS] [-j BUILD_JOBS] [TARGET ...]
#
# -s gives each target SECONDS (default 60); -t shares TOTAL_SECONDS among the targets (at least 10
# each); -j defaults to CMAKE_BUILD_PARALLEL_LEVEL, else one job per processor. Without names
# every target of build/libfuzzer/fuzz_targets.txt runs, with the libFuzzer flags of its
# registration (FUZZ_FLAGS). Inputs that add coverage go to
# build/libfuzzer/corpus/<target> (scratch, never committed) and the committed corpus is only read.
# A finding is saved under build/libfuzzer/findings/ and fails the run. When clang's libFuzzer is
# missing the script says so and exits 0.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
total=""
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
while getopts "s:t:j:" option; do
  case $option in
    s) seconds=$OPTARG ;;
    t) total=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))

probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! command -v clang++ >/dev/null 2>&1 ||
   ! echo "$probe" | clang++ -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - \
       >/dev/null 2>&1; then
  echo "clang's libFuzzer is not available: fuzzing skipped"
  exit 0
fi

# Not build/fuzz: a build made in build/ keeps the fuzz module's own output there.
dir=build/libfuzzer
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQZ_DEVELOPER=ON -DQZ_SANITIZE=ON -DQZ_FUZZ_LIBFUZZER=ON -DQZ_BUILD_UI=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target qz_fuzz_targets

targets=()
corpora=()
flags=()
while read -r binary corpus extra; do
  [ -n "$binary" ] || continue
  name=$(basename "$binary")
  if (($# == 0)) || [[ " $* " == *" $name "* ]]; then
    targets+=("$binary")
    corpora+=("$corpus")
    flags+=("$extra")
  fi
done <"$dir/fuzz_targets.txt"
((${#targets[@]})) || { echo "no fuzz target matches: $*" >&2; exit 2; }
if [ -n "$total" ]; then
  seconds=$((total / ${#targets[@]}))
  ((seconds >= 10)) || seconds=10
fi

mkdir -p "$dir/findings"
status=0
for i in "${!targets[@]}"; do
  binary=${targets[$i]}
  name=$(basename "$binary")
  scratch="$dir/corpus/$name"
  log="$dir/$name.log"
  mkdir -p "$scratch"
  echo "fuzzing $name for ${seconds}s"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
     "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
       -print_final_stats=1 -artifact_prefix="$dir/findings/$name-" ${flags[$i]} \
       "$scratch" "${corpora[$i]}" </dev/null >"$log" 2>&1; then
    # The last status line: executions, coverage (cov: edges, ft: features), corpus size.
    grep -E '^#[0-9]+' "$log" | tail -1 | sed "s/^/  $name: /"
  else
    status=1
    echo "  $name: FINDING (see $log and $dir/findings/)"
    tail -40 "$log"
  fi
done
exit $status
