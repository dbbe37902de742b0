#!/usr/bin/env bash
# Installs what is missing, builds and installs the three editors with their
# desktop entries, icon, AppStream metainfo and udev rule:
#   scripts/install.sh [--prefix DIR]     (default /usr/local)
# DESTDIR=/some/stage stages the files there instead (no sudo needed).
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=/usr/local
case "${1:-}" in
  --prefix) [ $# -eq 2 ] || { echo "usage: $0 [--prefix DIR]" >&2; exit 2; }; prefix=$2 ;;
  "") ;;
  *) echo "usage: $0 [--prefix DIR]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
sudo=""
if [ -z "${DESTDIR:-}" ] && [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo env DESTDIR="${DESTDIR:-}" cmake --install build --prefix "$prefix"
