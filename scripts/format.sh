#!/usr/bin/env bash
# Formats the tree: clang-format for C++, Prettier for TypeScript and the node scripts.
# With --check it changes nothing and fails when a file is not formatted, or when a C++ file
# includes with ".." in its path (test.sh runs this).
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = "--check" ] && check=1

mapfile -t cxx < <(git ls-files -co --exclude-standard '*.cpp' '*.h')
# Paths relative to ui/, where Prettier and its settings live.
mapfile -t web < <(cd ui && git ls-files -co --exclude-standard \
  'src/*.ts' 'src/*.tsx' 'src/*.css' 'test/*.ts' '*.ts' 'eslint.config.js' \
  ':(top)tests/e2e/*.mjs' ':(top)bench/*.mjs')

prettier=ui/node_modules/.bin/prettier
if [ ! -x "$prettier" ]; then
  echo "Prettier em falta: construa primeiro a interface (npm ci em ui/)." >&2
  exit 2
fi
if [ $check = 1 ]; then
  # An include that climbs with ".." ("../x.h", "core/model/../../x.h") would pass the layers'
  # walls (cmake/calvara_layer.cmake).
  if climbing=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?\.\.[/">]' "${cxx[@]}"); then
    printf 'Inclusões que sobem de pasta com "..": use o caminho da camada.\n%s\n' "$climbing" >&2
    exit 1
  fi
  clang-format --dry-run --Werror "${cxx[@]}"
  (cd ui && node_modules/.bin/prettier --check --log-level warn "${web[@]}")
else
  clang-format -i "${cxx[@]}"
  (cd ui && node_modules/.bin/prettier --write --log-level warn "${web[@]}")
fi
