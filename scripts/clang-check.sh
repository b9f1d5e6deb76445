#!/usr/bin/env bash
# Compiles every file that a build folder (build/ unless named) compiles once more with clang++, for
# syntax only, so that code only g++ accepts fails here with clang's messages; ./test.sh runs it after
# the build. A pass compiles again only what changed since the last one: <build>/clang-check/ keeps a
# stamp per file, so a fresh build folder checks everything. LUMORA_JOBS sets how many run at once
# (all cores unless set).
set -euo pipefail
root="$(realpath "$(dirname "$0")/..")"
build="$(realpath "${1:-$root/build}")"
cd "$root"
scripts/ensure-deps.sh clang
# The versioned path: another clang checks everything again.
clang="$(dirname "$(readlink -f "$(command -v clang++)")")/clang++"
if ! grep -qF -- "-DCLANG=$clang " "$build/clang-check/build.ninja" 2>/dev/null; then
  cmake -DBUILD="$build" -DCLANG="$clang" -P cmake/ClangSyntaxCheck.cmake
fi
ninja -C "$build" -f clang-check/build.ninja --quiet -k 0 -j "${LUMORA_JOBS:-$(nproc)}"
