#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build, the
# AddressSanitizer + UndefinedBehaviorSanitizer build, the ThreadSanitizer build
# of the threaded tests, and a short run of each fuzz target.
#   scripts/test.sh           everything
#   scripts/test.sh --quick   the normal build and its tests only
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
[ "${1:-}" = "--quick" ] && quick=1

scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

# A locale with a decimal comma, built into the build tree (nothing of the
# system changes), so the tests can check that no number follows it.
mkdir -p build-locales
if [ ! -d build-locales/de_DE.UTF-8 ]; then
  localedef -i de_DE -f UTF-8 build-locales/de_DE.UTF-8 >/dev/null 2>&1 || rm -rf build-locales/de_DE.UTF-8
fi
export LOCPATH="$PWD/build-locales"

build() {  # dir [--target T] extra cmake args...
  local dir=$1 target=()
  shift
  if [ "${1:-}" = "--target" ]; then
    target=(--target "$2")
    shift 2
  fi
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" "${target[@]}"
}

echo "== build and test"
build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build -j "$jobs" --timeout 300

[ $quick -eq 1 ] && exit 0

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
build build-asan -DCMAKE_BUILD_TYPE=Debug -DEDITOR_SANITIZE=address,undefined -DEDITOR_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --timeout 600

echo "== ThreadSanitizer (threaded tests)"
build build-tsan --target threaded_tests -DCMAKE_BUILD_TYPE=Debug -DEDITOR_SANITIZE=thread -DEDITOR_BUILD_BENCH=OFF
if ctest --test-dir build-tsan -N -L threads | grep -q "Total Tests: [1-9]"; then
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan -j "$jobs" --timeout 600 -L threads
else
  echo "no threaded tests yet"
fi

echo "== fuzz"
build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DEDITOR_BUILD_FUZZ=ON \
  -DEDITOR_BUILD_GUI=OFF -DEDITOR_BUILD_TESTS=OFF -DEDITOR_BUILD_BENCH=OFF
mkdir -p build-fuzz/artifacts
for target in build-fuzz/fuzz/*_fuzz; do
  name=$(basename "$target")
  echo "-- $name"
  mkdir -p "build-fuzz/corpus/$name"
  if ! "$target" "build-fuzz/corpus/$name" -max_len=32768 -max_total_time="${FUZZ_SECONDS:-20}" \
      -artifact_prefix=build-fuzz/artifacts/ >"build-fuzz/$name.log" 2>&1; then
    cat "build-fuzz/$name.log"
    echo "fuzz target $name found a fault" >&2
    exit 1
  fi
  tail -n 1 "build-fuzz/$name.log"
done
echo "all tests passed"
