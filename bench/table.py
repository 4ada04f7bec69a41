#!/usr/bin/env python3
"""Prints one table of every benchmark's figure and its goal, from Google Benchmark JSON files.

   bench/table.py GOALS RESULT.json...
"""
import json
import re
import sys


def goals(path):
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            pattern, figure, op, goal = line.rstrip("\n").split("\t")
            out.append((re.compile(pattern), figure, op, goal))
    return out


def main():
    table = goals(sys.argv[1])
    rows = []
    for path in sys.argv[2:]:
        try:
            with open(path, encoding="utf-8") as f:
                runs = json.load(f).get("benchmarks", [])
        except (OSError, ValueError) as e:
            rows.append((path, "no results", "", "", f"({e})"))
            continue
        for run in runs:
            name = run["name"]
            figure, op, goal = next(((fig, op, g) for p, fig, op, g in table if p.search(name)), ("time", "-", "-"))
            if run.get("error_occurred"):
                rows.append((name, figure, "failed", "", run.get("error_message", "")))
                continue
            if figure == "time":
                value, unit = run.get("real_time"), run.get("time_unit", "")
            else:
                value, unit = run.get(figure), ""
            if value is None:
                rows.append((name, figure, "missing", "", ""))
                continue
            shown = f"{value:.4g} {unit}".strip()
            if op == "-":
                rows.append((name, figure, shown, "none set", ""))
                continue
            met = value <= float(goal) if op == "<=" else value >= float(goal)
            rows.append((name, figure, shown, f"{op} {goal} {unit}".strip(), "met" if met else "NOT MET"))
    widths = [max(len(r[i]) for r in rows + [("benchmark", "figure", "today", "goal", "")]) for i in range(5)]
    line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
    print(line(("benchmark", "figure", "today", "goal", "")))
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    main()
