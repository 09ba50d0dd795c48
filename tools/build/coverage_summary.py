"""Sums gcovr's JSON by folder, and lists the functions of the rules that never ran."""
import collections, json, re, sys
report = sys.argv[1]
data = json.load(open(f"{report}/coverage.json"))
folders = collections.defaultdict(lambda: [0, 0, 0, 0, 0, 0])
never = []
for entry in data["files"]:
    name = entry["file"]
    folder = "/".join(name.split("/")[:2])
    tally = folders[folder]
    for line in entry["lines"]:
        if line.get("gcovr/noncode"):
            continue
        tally[0] += 1
        tally[1] += line["count"] > 0
        for branch in line["branches"]:
            tally[2] += 1
            tally[3] += branch["count"] > 0
    for function in entry.get("functions", []):
        tally[4] += 1
        tally[5] += function["execution_count"] > 0
        if function["execution_count"] == 0:
            never.append(f'{name}:{function["lineno"]} {function["name"]}')
total = [sum(column) for column in zip(*folders.values())]
with open(f"{report}/summary.txt", "w") as out:
    out.write(f'{"folder":<14}{"lines":>22}{"branches":>22}{"functions":>22}\n')
    for folder, tally in sorted(folders.items()) + [("all", total)]:
        cells = "".join(f"{f'{hit}/{all_}':>14}{hit / max(all_, 1):>8.1%}"
                        for all_, hit in (tally[0:2], tally[2:4], tally[4:6]))
        out.write(f"{folder:<14}{cells}\n")
with open(f"{report}/functions.txt", "w") as out:
    out.write("\n".join(never) + "\n")
print(open(f"{report}/summary.txt").read(), end="")
print(f"{len(never)} functions never called: {report}/functions.txt; each line: {report}/index.html")
