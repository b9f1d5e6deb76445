#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the address and undefined-behaviour sanitizers in
# build-fuzz/, then runs each named target (all of them when none is named) for the given seconds, one
# after the other. Usage: fuzz/run.sh [seconds] [target...] (default 300 s; targets: the folders of
# fuzz/corpus). New inputs go to build-fuzz/corpus/<target>; a failing one is saved in build-fuzz/ and
# ends the run. An input worth keeping is copied into fuzz/corpus/<target>, where ./test.sh replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
shift || true
all=$(ls fuzz/corpus)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($all)
for target in "${targets[@]}"; do
  if [ ! -d "fuzz/corpus/$target" ]; then
    echo "unknown fuzz target: $target (one of: $(echo $all))" >&2
    exit 2
  fi
done

scripts/ensure-deps.sh clang libclang-rt-dev
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -g -O1"
cmake -S . -B build-fuzz -G Ninja -DLUMORA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
jobs="${LUMORA_JOBS:-6}"
nice cmake --build build-fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
  case "$target" in
    items) max_len=4096 ;;
    shape) max_len=$((3 + 4 * 48 * 48)) ;;
    # Two copies with more than 2,000 lines each after their shared start.
    lines) max_len=65536 ;;
    *) max_len=1024 ;;
  esac
  mkdir -p "build-fuzz/corpus/$target"
  cp -n "fuzz/corpus/$target"/* "build-fuzz/corpus/$target/" 2>/dev/null || true
  echo "== $target: $seconds s"
  "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/$target-" "build-fuzz/corpus/$target"
done
