#!/usr/bin/env bash
# Installs what is missing, builds and starts one editor:
#   scripts/run.sh [rm7011-editor | rm7022-editor | rm7033-editor]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-rm7022-editor}
case "$program" in
  rm7011-editor | rm7022-editor | rm7033-editor) ;;
  *) echo "usage: $0 [rm7011-editor | rm7022-editor | rm7033-editor]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ ! -x "build/apps/$program" ]; then
  echo "$0: the build finished but build/apps/$program is missing; the build is broken." >&2
  exit 1
fi
exec "build/apps/$program"
