#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo learner's data when missing, and starts Lumora.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
scripts/build.sh
build/LumoraDemoData --when-missing
exec build/Lumora "$@"
