#!/usr/bin/env python3
"""Writes candidate level files, and tunes them with the simulator's pack mode.

  levelgen.py level --rows 14 --colors 4 --cubs 4 --special fire=1 --lamps 1/0/0/0 --moves 6 --seed 7 > 30
      one level from a few parameters, on stdout
  levelgen.py pack --first 13 --last 100 --out resources/Levels
      the planned levels 13..100 (the plan below), each from its own seed
  levelgen.py tune --pellaro build/rel/app/pellaro --first 13 --last 100 --out resources/Levels
      plays the planned levels with the bot and moves each one's move limit until its win rate
      is near the plan's, then sets its stars from the bot's winning scores
  levelgen.py search --pellaro build/rel/app/pellaro 27 41
      for levels the tuning left unsettled: tries a grid of maps and move limits at once

A level is a map of 11 cells a row, top row first. Colours come in clusters (a cell copies a
neighbour's colour with the chance --cluster), cubs sit in the upper part of the map (the deeper,
the harder: --depth), special bubbles are scattered over the cells that are left.
"""
import argparse
import json
import os
import random
import subprocess
import sys

COLS = 11
# Cells 1..6 are the plain colours (blue, green, red, violet, yellow, orange), 9..14 their cubs.
SPECIALS = {
    "glass": 7, "unbreakable": 8, "fire": 15, "grow": 16, "water": 17, "triple": 18,
    "breakable": 19, "breakable0": 20, "breakable7": 21,
}


def neighbours_above(r, c):
    """The cells of the row above that touch (r, c) in the offset grid, and the left one."""
    out = [(r, c - 1)] if c > 0 else []
    if r > 0:
        shift = 0 if r % 2 else -1
        for cc in (c + shift, c + shift + 1):
            if 0 <= cc < COLS:
                out.append((r - 1, cc))
    return out


def make_map(rows, colors, cubs, specials, cluster, depth, rng):
    grid = [[0] * COLS for _ in range(rows)]
    for r in range(rows):
        for c in range(COLS):
            near = neighbours_above(r, c)
            if near and rng.random() < cluster:
                nr, nc = rng.choice(near)
                grid[r][c] = grid[nr][nc]
            else:
                grid[r][c] = rng.randint(1, colors)
    # Cubs in the upper rows: depth 1 puts them at the top, 0 spreads them over the whole map.
    top = max(1, int(rows * (1 - depth)))
    cells = [(r, c) for r in range(0, min(rows, top + 2)) for c in range(COLS)]
    rng.shuffle(cells)
    taken = set()
    for r, c in cells[:cubs]:
        grid[r][c] = 8 + grid[r][c]  # the cub of the cell's colour
        taken.add((r, c))
    # Specials away from the cubs and the bottom row (a shot must reach something plain first).
    free = [(r, c) for r in range(max(0, rows - 1)) for c in range(COLS) if (r, c) not in taken]
    rng.shuffle(free)
    at = 0
    for kind, count in specials:
        for _ in range(count):
            if at >= len(free):
                break
            r, c = free[at]
            at += 1
            grid[r][c] = SPECIALS[kind]
    return grid


def level_text(p, rng):
    grid = make_map(p["rows"], p["colors"], p["cubs"], p["specials"], p["cluster"], p["depth"], rng)
    lines = [
        "MODE 2",
        "SIZE 11/70",
        "LIMIT 0/%d" % p["moves"],
        "COLOR LIMIT %d" % min(5, p["colors"]),  # the reader's limit; the map names its own colours
        "STARS %d/%d/%d" % tuple(p["stars"]),
        "POWERUPS %s" % "/".join(str(v) for v in p["lamps"]),
    ]
    lines += [" ".join(str(v) for v in row) for row in grid]
    return "\n".join(lines) + "\n"


# ---- the plan of levels 13..100 ----

# The kinds the shipped levels 1..12 bring, and the level that brings each new one after them.
INTRODUCED = {"fire": 2, "water": 3, "grow": 4, "breakable": 5, "unbreakable": 6, "triple": 6, "breakable7": 7,
              "glass": 13, "breakable0": 21, "orange": 45}
BLOCK = 8  # levels 13..100 in blocks: a breather, a plateau, a rise, a hard level, a breather
SHAPE = [0.08, 0.03, 0.03, 0.0, -0.02, -0.04, -0.08, 0.05]


def target_rate(n):
    """The win rate the plan wants for level n (13..100)."""
    trend = 0.86 - 0.34 * (n - 13) / 87
    return round(min(0.97, trend + SHAPE[(n - 13) % BLOCK]), 3)


def plan(n, harder=0, moves=8):
    """The parameters of level n; each step of `harder` gives it more rows and cubs and fewer clusters."""
    rng = random.Random(1000 + n)
    t = (n - 13) / 87  # 0 at level 13, 1 at level 100
    pos = (n - 13) % BLOCK
    colors = 4 if n < 24 else 5
    if n < 24 and pos in (4, 5, 6):
        colors = 5
    if n == INTRODUCED["orange"] or (n > INTRODUCED["orange"] and pos in (3, 5, 6)):
        colors = 6  # the sixth colour, first on a breather of its own
    rows = 10 + int(4 * t) + pos // 2 + rng.randint(0, 2) + 2 * harder
    cubs = 3 + int(2 * t) + (1 if pos >= 5 else 0) + harder
    new = [k for k, at in INTRODUCED.items() if at == n and k in SPECIALS]
    known = [k for k, at in INTRODUCED.items() if at < n and k in SPECIALS]
    specials = []
    if new:
        # An introducing level shows the new kind plainly and little else.
        specials.append((new[0], 4))
        colors = min(colors, 4)
    elif n == INTRODUCED["orange"]:
        pass  # the new colour is all that is new
    else:
        for kind in rng.sample(known, k=min(len(known), 1 + int(2 * t) + (pos >= 4))):
            specials.append((kind, rng.randint(1, 3 if kind in ("unbreakable", "glass") else 2)))
    lamps = [1 if rng.random() < 0.25 + 0.3 * t else 0 for _ in range(4)]
    return {
        "rows": max(6, min(40, rows)), "colors": colors, "cubs": max(2, cubs), "specials": specials,
        "cluster": max(0.15, min(0.8, 0.5 - 0.1 * t - (0.05 if pos in (5, 6) else 0) - 0.05 * harder)),
        "depth": max(0.2, min(0.9, 0.5 + 0.3 * t + 0.05 * harder)), "lamps": lamps, "moves": moves,
        "stars": [1000, 3000, 5000],
    }


def write_level(path, n, harder, moves):
    with open(path, "w") as f:
        f.write(level_text(plan(n, harder, moves), random.Random(n * 31 + harder)))


def write_pack(first, last, out, tuned):
    """The levels first..last, each as the tuning left it (its harder steps, moves and stars)."""
    for n in range(first, last + 1):
        harder, moves, stars = tuned.get(str(n), [0, 5, None])
        path = os.path.join(out, str(n))
        write_level(path, n, harder, moves)
        if stars:
            set_header(path, "STARS", "/".join(str(v) for v in stars))


def read_tuned(path):
    try:
        with open(path) as f:
            return json.load(f)
    except FileNotFoundError:
        return {}


def write_tuned(path, tuned):
    """One level a line: "n": [harder steps, moves, stars]."""
    rows = ['"%s": %s' % (n, json.dumps(v)) for n, v in sorted(tuned.items(), key=lambda e: int(e[0]))]
    with open(path, "w") as f:
        f.write("{\n" + ",\n".join(rows) + "\n}\n")


def set_header(path, key, value):
    with open(path) as f:
        lines = f.read().split("\n")
    lines = [key + " " + value if line.startswith(key + " ") else line for line in lines]
    with open(path, "w") as f:
        f.write("\n".join(lines))


def header(path, key):
    with open(path) as f:
        for line in f:
            if line.startswith(key + " "):
                return line[len(key) + 1:].strip()
    return None


def run_pack(pellaro, files, seeds, jobs):
    out = subprocess.run([pellaro, "sim", "--pack", *files, "--seeds", seeds, "--jobs", str(jobs)],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]


# The move limits a tuned level keeps to: below, the map is made harder; above, easier (long
# levels make long plays, and the pack is played often).
FEWEST_MOVES, MOST_MOVES = 0, 10


def tune(pellaro, first, last, out, seeds, jobs, rounds, tuned_path):
    tuned = read_tuned(tuned_path)
    todo = {n: os.path.join(out, str(n)) for n in range(first, last + 1)}
    for n, path in todo.items():
        harder, moves, _ = tuned.setdefault(str(n), [0, 5, None])
        write_level(path, n, harder, moves)
    for round_ in range(rounds):
        if not todo:
            break
        lines = run_pack(pellaro, list(todo.values()), seeds, jobs)
        for line in lines:
            n = line["level"]
            path = todo[n]
            err = target_rate(n) - line["win_rate"]
            harder, moves, _ = tuned[str(n)]
            # Near enough; on the last rounds a little less near will do.
            if abs(err) <= (0.05 if round_ < rounds - 3 else 0.08):
                print("level %d: win rate %.2f for %.2f with %d moves, harder %d" %
                      (n, line["win_rate"], target_rate(n), moves, harder))
                tuned[str(n)] = [harder, moves, line["suggested_stars"]]
                if line["suggested_stars"]:
                    set_header(path, "STARS", "/".join(str(v) for v in line["suggested_stars"]))
                del todo[n]
                continue
            step = max(-4, min(4, round(err / 0.05))) or (1 if err > 0 else -1)
            moves += step
            if moves < FEWEST_MOVES:
                harder, moves = harder + 1, 5
            elif moves > MOST_MOVES:
                harder, moves = harder - 1, 5
            tuned[str(n)] = [harder, moves, None]
            write_level(path, n, harder, moves)
        write_tuned(tuned_path, tuned)
        print("round %d: %d levels left" % (round_ + 1, len(todo)), file=sys.stderr)
    for n in todo:
        print("level %d: not settled" % n)


def search(pellaro, levels, out, seeds, jobs, tuned_path):
    """For levels the tuning could not settle: every map from one step easier to two harder with
    every second move limit, played at once, and the nearest to the plan kept."""
    import tempfile
    tuned = read_tuned(tuned_path)
    with tempfile.TemporaryDirectory() as tmp:
        variants = {}
        for n in levels:
            for harder in range(-1, 3):
                for moves in range(FEWEST_MOVES, MOST_MOVES + 1, 2):
                    folder = os.path.join(tmp, "h%d_m%d" % (harder, moves))
                    os.makedirs(folder, exist_ok=True)
                    path = os.path.join(folder, str(n))
                    write_level(path, n, harder, moves)
                    variants[path] = (n, harder, moves)
        best = {}
        for line in run_pack(pellaro, list(variants), seeds, jobs):
            n, harder, moves = variants[line["level_file"]]
            err = abs(target_rate(n) - line["win_rate"])
            if n not in best or err < best[n][0]:
                best[n] = (err, harder, moves, line)
    for n, (err, harder, moves, line) in sorted(best.items()):
        path = os.path.join(out, str(n))
        write_level(path, n, harder, moves)
        if line["suggested_stars"]:
            set_header(path, "STARS", "/".join(str(v) for v in line["suggested_stars"]))
        tuned[str(n)] = [harder, moves, line["suggested_stars"]]
        print("level %d: win rate %.2f for %.2f with %d moves, harder %d (searched)" %
              (n, line["win_rate"], target_rate(n), moves, harder))
    write_tuned(tuned_path, tuned)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="what", required=True)
    one = sub.add_parser("level")
    one.add_argument("--rows", type=int, default=12)
    one.add_argument("--colors", type=int, default=4)
    one.add_argument("--cubs", type=int, default=4)
    one.add_argument("--special", action="append", default=[], help="KIND=COUNT, kinds: " + ", ".join(SPECIALS))
    one.add_argument("--lamps", default="0/0/0/0")
    one.add_argument("--moves", type=int, default=8)
    one.add_argument("--stars", default="1000/3000/5000")
    one.add_argument("--cluster", type=float, default=0.5)
    one.add_argument("--depth", type=float, default=0.5)
    one.add_argument("--seed", type=int, default=1)
    pk = sub.add_parser("pack")
    tn = sub.add_parser("tune")
    se = sub.add_parser("search")
    se.add_argument("levels", type=int, nargs="+")
    se.add_argument("--pellaro", required=True)
    se.add_argument("--seeds", default="1-30")
    se.add_argument("--jobs", type=int, default=4)
    se.add_argument("--out", default="resources/Levels")
    se.add_argument("--tuned", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels-tuned.json"))
    for p in (pk, tn):
        p.add_argument("--first", type=int, default=13)
        p.add_argument("--last", type=int, default=100)
        p.add_argument("--out", default="resources/Levels")
        p.add_argument("--tuned", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels-tuned.json"),
                       help="each level's harder steps, moves and stars as the tuning left them")
    tn.add_argument("--pellaro", required=True)
    tn.add_argument("--seeds", default="1-40")
    tn.add_argument("--jobs", type=int, default=4)
    tn.add_argument("--rounds", type=int, default=12)
    a = ap.parse_args()
    if a.what == "level":
        specials = []
        for s in a.special:
            kind, _, count = s.partition("=")
            if kind not in SPECIALS or not count.isdigit():
                ap.error("--special %s: KIND=COUNT with a kind of %s" % (s, ", ".join(SPECIALS)))
            specials.append((kind, int(count)))
        if not 1 <= a.colors <= 6 or a.rows < 1 or a.rows > 70 or a.cubs < 0:
            ap.error("--colors 1 to 6, --rows 1 to 70, --cubs from 0")
        for name, text, count in (("--lamps", a.lamps, 4), ("--stars", a.stars, 3)):
            parts = text.split("/")
            if len(parts) != count or not all(v.isdigit() for v in parts):
                ap.error("%s takes %d whole numbers separated by \"/\", not %s" % (name, count, text))
        p = {"rows": a.rows, "colors": a.colors, "cubs": a.cubs, "specials": specials, "cluster": a.cluster,
             "depth": a.depth, "lamps": [int(v) for v in a.lamps.split("/")], "moves": a.moves,
             "stars": [int(v) for v in a.stars.split("/")]}
        sys.stdout.write(level_text(p, random.Random(a.seed)))
    elif a.what == "pack":
        write_pack(a.first, a.last, a.out, read_tuned(a.tuned))
    elif a.what == "search":
        search(a.pellaro, a.levels, a.out, a.seeds, a.jobs, a.tuned)
    else:
        tune(a.pellaro, a.first, a.last, a.out, a.seeds, a.jobs, a.rounds, a.tuned)


if __name__ == "__main__":
    main()
