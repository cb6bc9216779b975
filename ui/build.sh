#!/usr/bin/env bash
# Builds the UI into OUT_DIR with the core glue from CORE_DIR. Called by CMake.
# Installs the locked npm packages first when package-lock.json changed since the last install.
set -euo pipefail
ui_dir=$(cd "$(dirname "$0")" && pwd)
out_dir=$1
core_dir=$2
cd "$ui_dir"
# npm's "new version available" notice is about npm itself, not about this build.
export npm_config_update_notifier=false
stamp=node_modules/.calvara-lock
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json "$stamp"
fi
export CALVARA_CORE_DIR=$core_dir
npx --no-install tsc --noEmit -p .
npx --no-install vite build --logLevel warn --outDir "$out_dir" --emptyOutDir
