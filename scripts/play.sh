#!/usr/bin/env bash
# Installs what the game needs, builds it and plays. Extra arguments go to roperumble.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target roperumble
exec build/release/roperumble "$@"
