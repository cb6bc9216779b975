#!/usr/bin/env bash
# The long run of the school file reader's fuzzer, outside the normal test run: ten minutes
# (FUZZ_SECONDS to change it), then the inputs executed. A crash stops it and leaves crash-* in
# build/fuzz/.
set -euo pipefail
FUZZ_SECONDS=${FUZZ_SECONDS:-600} exec "$(dirname "$0")/run.sh" read_document
