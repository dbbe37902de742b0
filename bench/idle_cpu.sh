#!/usr/bin/env bash
# The editor's CPU share while it sits connected and idle (the level poll and
# the meters only): the real program against the simulated processor inside a
# private network namespace (loopback only), on an Xvfb display of its own
# when Xvfb is there, else offscreen. Several rounds; prints each round's share of one core and their
# median.
#   bench/idle_cpu.sh [BUILD_DIR] [PROGRAM] [MODEL] [SECONDS] [ROUNDS]
#   bench/idle_cpu.sh build rm7033-editor HT5533 20 3
set -euo pipefail

build=${1:-build}
program=${2:-rm7033-editor}
model=${3:-HT5533}
seconds=${4:-20}
rounds=${5:-3}
editor=$(realpath "$build/apps/$program")
sim=$(realpath "$build/tests/sim/dsp-sim")

if [ "${IDLE_CPU_INSIDE:-}" != 1 ]; then
  # Into a network namespace of our own: nothing can leave the machine.
  userns=-r
  [ "$(id -u)" = 0 ] && userns=
  exec unshare $userns -n env IDLE_CPU_INSIDE=1 "$0" "$build" "$program" "$model" "$seconds" "$rounds"
fi
ip link set lo up

home=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home
hz=$(getconf CLK_TCK)

# An X display of our own when Xvfb is there, else offscreen.
platform=offscreen
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$home/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$home/display" ] && break
    sleep 0.05
  done
  if [ -s "$home/display" ]; then
    export DISPLAY=:$(cat "$home/display")
    platform=xcb
  fi
fi

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

shares=()
for round in $(seq "$rounds"); do
  "$sim" --model "$model" --tcp 127.0.0.1:9761 --demo >/dev/null 2>&1 &
  simpid=$!
  QT_QPA_PLATFORM=$platform "$editor" >/dev/null 2>&1 &
  pid=$!
  # Connected and read well before this.
  sleep 5
  kill -0 "$pid" 2>/dev/null || { echo "the editor did not start" >&2; exit 1; }
  if command -v ss >/dev/null && [ -z "$(ss -Htn state established '( dport = :9761 )')" ]; then
    echo "the editor is not connected" >&2
    exit 1
  fi
  t0=$(ticks "$pid")
  sleep "$seconds"
  t1=$(ticks "$pid")
  share=$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / hz / s }')
  echo "round $round: $share % of a core"
  shares+=("$share")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$simpid" 2>/dev/null || true
  wait "$simpid" 2>/dev/null || true
done
printf '%s\n' "${shares[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "median %.2f %% (min %.2f, max %.2f) over %d rounds of %d s\n", v[int((NR + 1) / 2)], v[1], v[NR], NR, '"$seconds"' }'
