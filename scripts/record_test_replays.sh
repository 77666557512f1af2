#!/usr/bin/env bash
# Records the regression replays in tests/e2e/replays again: one autoplay match per file, each
# holding its digest. Run it after a change to the game's rules, its input or the designer data
# has made the old ones play another way (test_e2e's Replay tests say so), and commit the files.
# Usage: scripts/record_test_replays.sh   (builds the dev preset's program first)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target roperumble -j "$(nproc)" >/dev/null
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
out=tests/e2e/replays
rm -f "$out"/*.replay
# Short matches on levels that differ: LEVEL SEED each.
for match in "1 1" "2 5" "4 3"; do
  read -r level seed <<<"$match"
  file="$out/level${level}_seed${seed}.replay"
  build/dev/roperumble sim --autoplay --level "$level" --seed "$seed" --digest \
    --record "$file" --data-dir "$scratch" | grep -E '^(match|digest)'
done
ls -l "$out"
