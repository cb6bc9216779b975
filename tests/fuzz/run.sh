#!/usr/bin/env bash
# Builds every libFuzzer target (clang, build/fuzz) and runs each for a bounded time
# (FUZZ_SECONDS, default 60). Each tests/fuzz/NAME_fuzz.cpp is the target fuzz_NAME, seeded from
# tests/fuzz/corpus-NAME/ and using tests/fuzz/NAME.dict when they exist; new inputs go to
# build/fuzz/corpus-NAME, never into the repository. Names given as arguments run only those
# targets: `tests/fuzz/run.sh read_document`.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
seconds=${FUZZ_SECONDS:-60}
mkdir -p build
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCALVARA_FUZZ=ON -DCALVARA_BUILD_UI=OFF > build/fuzz.log
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in tests/fuzz/*_fuzz.cpp; do names+=("$(basename "$source" _fuzz.cpp)"); done
fi
for name in "${names[@]}"; do
  [ -f "tests/fuzz/${name}_fuzz.cpp" ] || { echo "fuzz: no target $name" >&2; exit 2; }
  target=fuzz_$name
  cmake --build build/fuzz --target "$target" >> build/fuzz.log
  args=(-max_total_time="$seconds" -max_len=65536)
  [ -f "tests/fuzz/$name.dict" ] && args+=(-dict="$root/tests/fuzz/$name.dict")
  mkdir -p "build/fuzz/corpus-$name"
  corpora=("build/fuzz/corpus-$name")
  [ -d "tests/fuzz/corpus-$name" ] && corpora+=("tests/fuzz/corpus-$name")
  echo "fuzz: $target for $seconds s"
  if ! (cd build/fuzz && "./$target" "${args[@]}" "${corpora[@]/#/$root/}" 2> "$target.log"); then
    tail -40 "build/fuzz/$target.log"
    exit 1
  fi
  grep -E '^Done [0-9]+ runs' "build/fuzz/$target.log"
done
