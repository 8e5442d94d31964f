#!/usr/bin/env python3
"""Writes busy_map0.jsonl: an input timeline that plays map 0 (scene 1) for 1200 seconds.

The worker takes 1000 coins by the developer key, collects the start money, buys the log yard, the shop and
the saw, then loops: logs from the pile into the saw, boards from the board pile onto the shelf, logs onto the shelf,
stands at the till while customers buy, and collects the pay. Walks are stick directions held for the time
the distance takes at 4.5 units a second. Used by the headless benchmarks and the save comparison run.
"""
import json
import math
import sys

SPEED = 4.5
events = []
t = 0.0


def at(dt):
    global t
    t += dt
    return round(t, 3)


def emit(**kw):
    events.append(kw)


def walk(frm, to):
    dx, dz = to[0] - frm[0], to[1] - frm[1]
    d = math.hypot(dx, dz)
    emit(t=round(t, 3), stick=[round(dx / d, 3), round(dz / d, 3)])
    emit(t=at(d / SPEED), stick=None)
    return to


def wait(s):
    at(s)


# The opening (as the scenario tests walk it): money, start money, log yard pad, shop pad, saw pad.
emit(t=0.5, key="S")
emit(t=1, stick=[1, 0])
emit(t=1.45, stick=None)
emit(t=6, stick=[-0.857, 0.514])
emit(t=7.3, stick=None)
emit(t=11, stick=[0, -1])
emit(t=12.11, stick=None)
t = 16.0
emit(t=t, stick=[0.651, 0.759])
emit(t=at(2.05), stick=None)
wait(14)

LOG_PILE = (-3.1, 2.0)
SAW_DROP = (1.6, 6.0)
BELOW_SAW = (1.6, 3.8)
BELOW_BOARDS = (9.7, 3.8)
BOARD_PILE = (9.7, 6.0)
SHELVES = (-11.1, -9.2)
TILL = (-7.9, -10.5)
TILL_MONEY = (-5.3, -9.9)

pos = walk((3.0, -1.0), LOG_PILE)
loop = 0
while t < 1180:
    loop += 1
    if loop % 5 == 0:
        emit(t=at(0.2), key="S")
    wait(3)
    pos = walk(pos, SAW_DROP)
    wait(2.5)
    pos = walk(pos, BELOW_SAW)
    pos = walk(pos, BELOW_BOARDS)
    pos = walk(pos, BOARD_PILE)
    wait(5)
    pos = walk(pos, BELOW_BOARDS)
    pos = walk(pos, BELOW_SAW)
    pos = walk(pos, LOG_PILE)
    pos = walk(pos, SHELVES)
    wait(3)
    pos = walk(pos, LOG_PILE)
    wait(3)
    pos = walk(pos, SHELVES)
    wait(3)
    pos = walk(pos, TILL)
    wait(10)
    pos = walk(pos, TILL_MONEY)
    wait(2)
    pos = walk(pos, LOG_PILE)
emit(t=1200, quit=True)

out = sys.argv[1] if len(sys.argv) > 1 else "busy_map0.jsonl"
with open(out, "w") as f:
    for e in events:
        f.write(json.dumps(e) + "\n")
