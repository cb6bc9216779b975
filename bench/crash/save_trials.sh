#!/usr/bin/env bash
# SIGKILL during saves of a 1 MB school, many times: through the file store (the routine behind
# the window's save command), through calvara-cli and through the real window (Ctrl+S, under
# Xvfb). Each prints its trials and torn files; the tests of the normal run make only a few.
# Usage: bench/crash/save_trials.sh BUILD_DIR [TRIALS]   (TRIALS: default 200)
set -euo pipefail
build=$(cd "${1:?BUILD_DIR}" && pwd)
trials=${2:-200}
root=$(cd "$(dirname "$0")/../.." && pwd)
export CALVARA_SAVE_TRIALS=$trials
"$build/backend_tests" --gtest_brief=1 --gtest_filter='*KillingTheWriter*'
"$build/cli_tests" --gtest_brief=1 --gtest_filter='*KillingTheCli*'
CALVARA_BIN=$build/calvara CALVARA_CLI=$build/calvara-cli node --test "$root/tests/e2e/save_kill.test.mjs"
