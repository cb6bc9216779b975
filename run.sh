#!/usr/bin/env bash
# Sets up, builds (Release, into build/release) and starts Calvara.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release
exec build/release/calvara "$@"
