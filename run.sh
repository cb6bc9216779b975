#!/usr/bin/env bash
# Sets up, builds the programs (Release, into build/release) and starts Calvara. The tests and
# benchmarks are not built here: ./test.sh builds the tests, `cmake --build build/release` the
# benchmarks.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target programs
exec build/release/calvara "$@"
