#!/usr/bin/env bash
# Sets up, builds the test build (Debug with AddressSanitizer and UBSan, into build/debug) and
# runs every test: C++ unit tests, UI tests and the end-to-end tests of the real window; then
# the Debian package, made from the Release programs that ./run.sh builds (build/release).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build/debug
ctest --test-dir build/debug --output-on-failure -j "$(nproc)"
tests/fuzz/run.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target programs
ctest --test-dir build/release --output-on-failure -R '^package$'
