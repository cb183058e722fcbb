#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer binaries (clang, ASan, UBSan) in build/libfuzzer and fuzzes
# them, as many at once as there are jobs and memory for (3 GB each).
#
#   scripts/fuzz.sh [-s SECONDS | -t TOTAL_SECONDS] [-j JOBS] [TARGET ...]
#
# -s gives each target SECONDS (default 60); -t fuzzes for about TOTAL_SECONDS in all, the
# targets sharing the jobs' time by the shares of their registration (SHARE), at least 10 seconds
# each; -j (build jobs, and targets fuzzed at once) defaults to CMAKE_BUILD_PARALLEL_LEVEL, else
# one per processor. Without names every target of build/libfuzzer/fuzz_targets.txt runs, with
# the libFuzzer flags of its registration (FUZZ_FLAGS). Inputs that add coverage go to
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
shares=()
flags=()
while read -r binary corpus share extra; do
  [ -n "$binary" ] || continue
  name=$(basename "$binary")
  if (($# == 0)) || [[ " $* " == *" $name "* ]]; then
    targets+=("$binary")
    corpora+=("$corpus")
    shares+=("$share")
    flags+=("$extra")
  fi
done <"$dir/fuzz_targets.txt"
((${#targets[@]})) || { echo "no fuzz target matches: $*" >&2; exit 2; }

# Targets fuzzed at once: one per job, as far as memory lasts (a target may take 2 GB, its
# -rss_limit_mb, and the sanitizers more).
available_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
slots=$((available_kb / (3 * 1024 * 1024)))
((slots <= jobs)) || slots=$jobs
((slots >= 1)) || slots=1
# The seconds of each target: -s's, or its shares of the slots' time over TOTAL_SECONDS (within
# 10 and TOTAL_SECONDS).
total_shares=0
for share in "${shares[@]}"; do total_shares=$((total_shares + share)); done
durations=()
for i in "${!targets[@]}"; do
  t=$seconds
  if [ -n "$total" ]; then
    t=$((total * slots * shares[i] / total_shares))
    ((t <= total)) || t=$total
    ((t >= 10)) || t=10
  fi
  durations+=("$t")
done

mkdir -p "$dir/findings"
# fuzz <i>: fuzzes target i; its log is $dir/<name>.log, its exit status $dir/<name>.status.
fuzz() {
  local binary=${targets[$1]} name status=0
  name=$(basename "$binary")
  mkdir -p "$dir/corpus/$name"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$binary" -max_total_time="${durations[$1]}" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$dir/findings/$name-" ${flags[$1]} \
      "$dir/corpus/$name" "${corpora[$1]}" </dev/null >"$dir/$name.log" 2>&1 || status=$?
  echo "$status" >"$dir/$name.status"
}
# The longest first, so that the slots end together.
order=$(for i in "${!targets[@]}"; do echo "${durations[$i]} $i"; done | sort -rn | cut -d' ' -f2)
echo "fuzzing ${#targets[@]} targets, $slots at a time"
running=0
for i in $order; do
  if ((running == slots)); then
    wait -n
    running=$((running - 1))
  fi
  echo "fuzzing $(basename "${targets[$i]}") for ${durations[$i]}s"
  fuzz "$i" &
  running=$((running + 1))
done
wait

status=0
for i in "${!targets[@]}"; do
  name=$(basename "${targets[$i]}")
  log="$dir/$name.log"
  if [ "$(cat "$dir/$name.status")" = 0 ]; then
    # The last status line: executions, coverage (cov: edges, ft: features), corpus size.
    grep -E '^#[0-9]+' "$log" | tail -1 | sed "s/^/  $name: /"
  else
    status=1
    echo "  $name: FINDING (see $log and $dir/findings/)"
    tail -40 "$log"
  fi
done
exit $status
