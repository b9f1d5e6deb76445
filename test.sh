#!/usr/bin/env bash
# Installs what is missing, builds everything (in the same build/ as ./run.sh), compiles it all again
# with clang for syntax only (what only g++ accepts fails here), and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
scripts/build.sh
scripts/clang-check.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
