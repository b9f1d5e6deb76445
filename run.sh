#!/usr/bin/env bash
# Installs what is missing, builds the program and the demo-data maker (the tests are ./test.sh's),
# makes the demo learner's data when missing, and starts Lumora.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
scripts/build.sh lumora_run
build/LumoraDemoData --when-missing
exec build/Lumora "$@"
