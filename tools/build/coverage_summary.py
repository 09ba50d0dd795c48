"""Sums gcovr's JSON by folder, and lists what the rules never reached.

    coverage_summary.py REPORT_FOLDER

Reads REPORT_FOLDER/coverage.json and writes beside it:
  summary.txt    lines, branches and functions reached, by folder
  functions.txt  the functions never called, as file:line name
  branches.txt   the stretches of three or more lines never run inside a function that ran, each after the line that
                 leads there (its gate) and how often that line ran, most often first: the gates that never open
"""
import bisect
import collections
import json
import sys

report = sys.argv[1]
data = json.load(open(f"{report}/coverage.json"))
folders = collections.defaultdict(lambda: [0, 0, 0, 0, 0, 0])
never_called = []
never_entered = []


def code_lines(entry):
    return [line for line in entry["lines"] if not line.get("gcovr/noncode") and not line.get("gcovr/excluded")]


def unentered_stretches(entry, least=3):
    """(gate line, times it ran, stretch length) for each run of unreached lines inside a function that ran."""
    starts = sorted({function["lineno"] for function in entry.get("functions", [])})
    owner = lambda number: starts[bisect.bisect_right(starts, number) - 1] if starts and number >= starts[0] else -1
    lines = code_lines(entry)
    at = 1
    while at < len(lines):
        if lines[at]["count"] > 0 or lines[at - 1]["count"] == 0:
            at += 1
            continue
        end = at
        while end < len(lines) and lines[end]["count"] == 0:
            end += 1
        gate, first = lines[at - 1], lines[at]
        inside = first["line_number"] not in starts and owner(first["line_number"]) == owner(gate["line_number"])
        if inside and end - at >= least:
            yield gate["line_number"], gate["count"], end - at
        at = end


for entry in data["files"]:
    name = entry["file"]
    tally = folders["/".join(name.split("/")[:2])]
    for line in code_lines(entry):
        tally[0] += 1
        tally[1] += line["count"] > 0
        for branch in line["branches"]:
            tally[2] += 1
            tally[3] += branch["count"] > 0
    for function in entry.get("functions", []):
        tally[4] += 1
        tally[5] += function["execution_count"] > 0
        if function["execution_count"] == 0:
            never_called.append(f'{name}:{function["lineno"]} {function["name"]}')
    source = open(name, encoding="utf-8").read().split("\n")
    for number, count, length in unentered_stretches(entry):
        never_entered.append((count, f"{name}:{number} ran {count}, then {length} lines never: {source[number - 1].strip()}"))

total = [sum(column) for column in zip(*folders.values())]
with open(f"{report}/summary.txt", "w") as out:
    out.write(f'{"folder":<14}{"lines":>22}{"branches":>22}{"functions":>22}\n')
    for folder, tally in sorted(folders.items()) + [("all", total)]:
        cells = "".join(f"{f'{hit}/{all_}':>14}{hit / max(all_, 1):>8.1%}"
                        for all_, hit in (tally[0:2], tally[2:4], tally[4:6]))
        out.write(f"{folder:<14}{cells}\n")
with open(f"{report}/functions.txt", "w") as out:
    out.write("\n".join(never_called) + "\n")
with open(f"{report}/branches.txt", "w") as out:
    out.write("\n".join(text for _, text in sorted(never_entered, key=lambda row: -row[0])) + "\n")
print(open(f"{report}/summary.txt").read(), end="")
print(f"{len(never_called)} functions never called ({report}/functions.txt), {len(never_entered)} stretches never "
      f"entered ({report}/branches.txt); every line with its count: {report}/index.html")
