#!/usr/bin/env bash
# Configures and builds Lumora into build/: the targets named (./run.sh names lumora_run), or everything.
set -euo pipefail
cd "$(dirname "$0")/.."
# A configured tree re-runs CMake by itself when a CMake file or a globbed folder changed.
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if [ $# -gt 0 ]; then
  set -- --target "$@"
fi
cmake --build build --parallel "$(nproc)" "$@"
