#!/usr/bin/env bash
# The window's own times, measured from outside the program (bench/support/window_timing_shim.c
# preloaded), so that two builds run side by side, interleaved, on one machine:
#   bench/window_timing.sh first-frame PROGRAM [PROGRAM...]   # start to the first frame shown
#   bench/window_timing.sh frames PROGRAM [PROGRAM...]        # a window played by the bot
# Each program gets a cache folder of its own (its painted pictures and the driver's compiled
# shaders), warmed by one start that is not counted: a player's second start, not the first
# after an install. Repeats: RR_REPEATS (5 first frames, 3 plays); a play's length: RR_SECONDS
# (60); its window: RR_SIZE (1080x1920) on level RR_LEVEL (12). Without a DISPLAY an Xvfb
# screen is started for the run (and ended after it).
set -euo pipefail
mode=${1:-}
shift || true
if [[ "$mode" != first-frame && "$mode" != frames ]] || [[ $# -eq 0 ]]; then
  echo "usage: $0 first-frame|frames PROGRAM [PROGRAM...]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb=""
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -shared -fPIC -o "$work/shim.so" "$here/support/window_timing_shim.c" -ldl

size=${RR_SIZE:-1080x1920}
if [[ -z "${DISPLAY:-}" ]]; then
  w=${size%x*}; h=${size#*x}
  for n in $(seq 90 120); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 "$((w + 64))x$((h + 64))x24" -noreset >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    break
  done
  sleep 1
fi

run() {  # program, index, then the game's options
  local program=$1 i=$2
  shift 2
  HOME="$work/home$i" XDG_CACHE_HOME="$work/cache$i" XDG_DATA_HOME="$work/data$i" \
    LD_PRELOAD="$work/shim.so" "$program" "$@" 2>&1 >/dev/null | grep -E '^(first frame|window frames):' || true
}

programs=("$@")
for i in "${!programs[@]}"; do
  mkdir -p "$work/home$i"
  RR_T0_NS=$(date +%s%N) run "${programs[$i]}" "$i" play >/dev/null  # warms the caches
done
if [[ "$mode" == first-frame ]]; then
  for r in $(seq "${RR_REPEATS:-5}"); do
    for i in "${!programs[@]}"; do
      echo "${programs[$i]}: $(RR_T0_NS=$(date +%s%N) run "${programs[$i]}" "$i" play)"
    done
  done
else
  for r in $(seq "${RR_REPEATS:-3}"); do
    for i in "${!programs[@]}"; do
      echo "${programs[$i]}: $(RR_SECONDS=${RR_SECONDS:-60} run "${programs[$i]}" "$i" play \
        --autoplay --level "${RR_LEVEL:-12}" --size "$size" --seed "$r")"
    done
  done
fi
