#!/usr/bin/env python3
"""Checks the turn rules in an event trace (roperumble sim/play/shot --trace FILE).

Every shot passes the turn exactly once: between one shot and the next of a match there is one
announced turn change. The last shot of a match may have none (the match ended and the next level
load dropped the pending change, or the match was cut off at its time cap). A shot is thrown
only in its own side's turn.

Prints one line of figures and each breach; exits 1 when there is a breach, 2 on a bad file.

    scripts/check_turn_trace.py t.jsonl
"""

import json
import sys


def check(lines):
    matches = shots = changes = unpassed = 0
    breaches = []
    turn = None
    last_shot = None  # the line number of the match's latest shot
    since_shot = 0  # announced turn changes since it

    def close_shot(final):
        # The shot's turn changes are all in once the next shot or the next match comes.
        nonlocal unpassed
        if last_shot is None or since_shot == 1:
            return
        if final and since_shot == 0:
            unpassed += 1
            return
        breaches.append(f"line {last_shot}: the shot passed the turn {since_shot} times")

    for number, text in enumerate(lines, 1):
        if not text.strip():
            continue
        try:
            line = json.loads(text)
        except json.JSONDecodeError as e:
            raise ValueError(f"line {number}: not JSON ({e})") from e
        ev = line.get("ev")
        if ev == "fight":
            close_shot(True)
            matches += 1
            turn, last_shot, since_shot = None, None, 0
        elif ev == "turn":
            turn = line.get("turn")
            if line.get("raised"):
                changes += 1
                since_shot += 1
        elif ev == "shot":
            shots += 1
            side = line.get("side")
            if side != turn:
                breaches.append(f"line {number}: a {side} shot in the {turn} turn")
            close_shot(False)
            last_shot, since_shot = number, 0
    close_shot(True)
    return matches, shots, changes, unpassed, breaches


def main():
    if len(sys.argv) != 2:
        print("usage: check_turn_trace.py TRACE.jsonl", file=sys.stderr)
        return 2
    try:
        with open(sys.argv[1], encoding="utf-8") as f:
            matches, shots, changes, unpassed, breaches = check(f)
    except (OSError, ValueError) as e:
        print(f"{sys.argv[1]}: {e}", file=sys.stderr)
        return 2
    print(
        f"turns: matches={matches} shots={shots} turn_changes={changes} "
        f"last_shots_without_change={unpassed} breaches={len(breaches)}"
    )
    for b in breaches:
        print(b)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
