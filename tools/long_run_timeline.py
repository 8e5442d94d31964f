#!/usr/bin/env python3
"""Writes the input timeline of the long map-0 run: the opening purchases, then a round of the whole first
chain repeated until the end (logs to the shelf and to the saw, boards to the shelf, the till served,
its pay collected).

The worker walks 4.5 units a second; every leg is a straight push of the stick for distance / 4.5 seconds,
then a stop and a wait where the exchange happens. The output is deterministic, so the same run can be
repeated and its final save compared."""
import json
import math
import sys

SPEED = 4.5
END = 1200.0

LOG_PILE = (-3.1, 2.0)
SAW_INPUT = (1.6, 6.0)
BELOW_SAW = (1.6, 3.8)
BELOW_PILE = (9.7, 3.8)
BOARD_PILE = (9.7, 6.0)
SHELVES = (-11.2, -9.2)
TILL = (-8.0, -10.5)
TILL_MONEY = (-5.4, -9.9)

# The round: (where to, seconds to wait there). Logs go to the shelf first, since customers who came while it
# was empty ask for logs; then logs go through the saw and boards to the shelf.
ROUND = [
    (LOG_PILE, 4.0),
    (SHELVES, 1.5),
    (TILL, 10.0),
    (TILL_MONEY, 3.0),
    (LOG_PILE, 4.0),
    (SAW_INPUT, 1.5),
    (BELOW_SAW, 0.0),
    (BELOW_PILE, 0.0),
    (BOARD_PILE, 6.0),
    (SHELVES, 1.5),
    (TILL, 12.0),
    (TILL_MONEY, 3.0),
]


def main():
    lines = [
        # The opening: 1000 coins, the start money, the log yard pad, the shop pad, then the saw pad.
        {"t": 0.5, "key": "S"},
        {"t": 1, "stick": [1, 0]},
        {"t": 1.45, "stick": None},
        {"t": 6, "stick": [-0.857, 0.514]},
        {"t": 7.3, "stick": None},
        {"t": 11, "stick": [0, -1]},
        {"t": 12.11, "stick": None},
        {"t": 16, "stick": [0.651, 0.759]},
        {"t": 18.05, "stick": None},
    ]
    t = 24.0
    here = (3.0, -1.0)
    rounds = 0
    while t < END - 60:
        for target, wait in ROUND:
            dx, dz = target[0] - here[0], target[1] - here[1]
            dist = math.hypot(dx, dz)
            lines.append({"t": round(t, 2), "stick": [round(dx / dist, 3), round(dz / dist, 3)]})
            t += dist / SPEED
            lines.append({"t": round(t, 2), "stick": None})
            t += wait + 0.2
            here = target
        rounds += 1
    lines.append({"t": END, "quit": True})
    for line in lines:
        sys.stdout.write(json.dumps(line) + "\n")
    sys.stderr.write(f"{rounds} rounds\n")


if __name__ == "__main__":
    main()
