"""Counts what the months of a saved game do: instructions by part of the month, calls of the loyalty functions, and who
starts the changes of loyalty that spread through families.

    month_profile.py DATA_FOLDER [--bench build/bin/bench] [--warmup 12] [--months 6] [--keep DIR]
    month_profile.py --read DIR      the files that an earlier run kept

The environment variable TOP sets how many functions are listed by their own instructions (15 if unset).

Runs `bench months_of_a_folder` on the folder under callgrind, which writes what it counted before each timed month
(`--dump-before`), so that each month is read alone: the load and the warm-up months are left out (a loaded map has no
index until it is first written, so the first months after a load build many), and so is the end of the process, since
one month more is run than is read. The folder is only read. Instructions are those of every thread; callgrind runs the
threads one at a time, so the figures do not depend on the machine's load, though a month's draws do depend on the
months before it. Everything is per month. Needs valgrind.
"""

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The parts of a month, each a pattern of function names; a function counts in the first that it matches.
PARTS = [
    ("changes of loyalty and their ripples",
     r"Ripple<|change_loyalty|shift_loyalty|loyalty_toward|person::getloyalty|person::setloyalty|person::addlo(_found)?\("
     r"|tempered_by_manner|set_loyalty_from|UnindexedAnswers"),
    ("the power of each of the living", r"resetbahus|measure_power|Lenders|MayLend|FollowerSlots"),
    # What notes who is here among a map's slots serves the followers of the disgraced too, and counts here.
    ("circles of friends and foes",
     r"gather_run|gather_circle|Chosen::|chosen_runs|here_slots_of|here_slots_in|living_at_once|living_among"
     r"|DearAndHatedFrom<50>::"),
    ("the disgraced", r"endure_disgrace|DearAndHatedFrom<70>::|here_followers_of|devoted_and_hostile_near|at_place_"),
    ("maps of ints", r"IdMap::"),
    ("the heap", r"^(malloc|free|cfree|_int_malloc|_int_free|unlink_chunk|malloc_consolidate|operator new|operator delete)"),
]

# Functions whose calls are counted. Those that the compiler folds into their callers have no calls to count.
COUNTED = [
    ("person::addlo", r"^person::addlo\("),
    ("person::addlo_found", r"^person::addlo_found\("),
    ("change_loyalty", r"^\(anonymous namespace\)::change_loyalty\("),
    ("shift_loyalty", r"^shift_loyalty\("),
    ("loyalty_toward", r"^loyalty_toward\("),
    ("person::getloyalty", r"^person::getloyalty\("),
    ("person::setloyalty", r"^person::setloyalty\("),
    ("monthly::endure_disgrace", r"^monthly::endure_disgrace\("),
    ("monthly::Chosen::gather_both", r"^monthly::Chosen::gather_both\("),
    ("person::addhistory", r"^person::addhistory\("),
]


def run_callgrind(bench, folder, warmup, months, where):
    environment = dict(os.environ, VERMILION_BENCH_DATA=folder, VERMILION_BENCH_WARMUP=str(warmup),
                       VERMILION_BENCH_MONTHS=str(months + 1))
    subprocess.run(["valgrind", "--tool=callgrind", "--dump-before=*counted_month*",
                    f"--callgrind-out-file={os.path.join(where, 'months')}", bench,
                    "--benchmark_filter=months_of_a_folder"],
                   env=environment, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def month_files(where):
    """The files written before each timed month, in order: the first holds the load and the warm-up, each other the
    month before it."""
    numbered = [name for name in os.listdir(where) if re.fullmatch(r"months\.\d+", name)]
    numbered.sort(key=lambda name: int(name.rpartition(".")[2]))
    return [os.path.join(where, name) for name in numbered]


def read_profile(path, names, own, calls):
    """Adds the instructions of each function's own and the calls by (caller, callee) of callgrind's file. A name is
    written out once, where it first appears, and later only by its number: `names` keeps them from file to file."""
    function = callee = None
    after_calls = False
    for line in open(path, errors="replace"):
        if line.startswith(("fn=", "cfn=")):
            key, _, rest = line.rstrip("\n").partition("=")
            match = re.match(r"\((\d+)\)(?: (.*))?", rest)
            if match.group(2):
                names[match.group(1)] = match.group(2)
            name = names.get(match.group(1), "?")
            if key == "fn":
                function = name
            else:
                callee = name
            after_calls = False
        elif line.startswith("calls="):
            calls[(function, callee)] += int(line.split()[0][len("calls="):])
            after_calls = True
        elif line[:1].isdigit() or line[:1] in "+-*":
            fields = line.split()
            if len(fields) >= 2 and not after_calls:
                own[function] += int(fields[1])
            after_calls = False


def short(name):
    """The name without its anonymous namespaces and from its parameters on. Template arguments may hold parentheses
    (an enum value is written `(Kind)1`), so the parameters begin at the first parenthesis outside angle brackets."""
    name = name.replace("(anonymous namespace)::", "")
    if "resetbahus" in name:
        return "resetbahus (a pass of the pool)"
    depth = 0
    at = 0
    while at < len(name):
        if name.startswith("operator", at):
            at += len("operator")
            while at < len(name) and name[at] in "<>=-":  # the brackets of operator<, operator-> and the like
                at += 1
            continue
        letter = name[at]
        if letter == "<":
            depth += 1
        elif letter == ">":
            depth = max(depth - 1, 0)
        elif letter == "(" and depth == 0 and at > 0:
            return name[:at]
        at += 1
    return name


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", nargs="?")
    parser.add_argument("--read", help="the folder of files that an earlier run kept, instead of a run")
    parser.add_argument("--bench", default="build/bin/bench")
    parser.add_argument("--warmup", type=int, default=12)
    parser.add_argument("--months", type=int, default=6)
    parser.add_argument("--keep", help="a folder where callgrind's files are left")
    arguments = parser.parse_args()
    own = collections.Counter()
    calls = collections.Counter()
    if arguments.read:
        files = month_files(arguments.read)
    elif not arguments.folder:
        parser.error("name a data folder, or a folder to --read")
    else:
        where = arguments.keep or tempfile.mkdtemp()
        os.makedirs(where, exist_ok=True)
        run_callgrind(arguments.bench, arguments.folder, arguments.warmup, arguments.months, where)
        files = month_files(where)
    names = {}
    for at, path in enumerate(files):
        read_profile(path, names, own if at > 0 else collections.Counter(), calls if at > 0 else collections.Counter())
    if not arguments.read and not arguments.keep:
        shutil.rmtree(where)
    months = len(files) - 1
    if months < 1:
        sys.exit("callgrind wrote no month")
    total = sum(own.values())
    print(f"instructions a month: {total / months / 1e6:.1f} million")
    left = dict(own)
    for part, pattern in PARTS:
        taken = {name: count for name, count in left.items() if name and re.search(pattern, short(name))}
        for name in taken:
            del left[name]
        print(f"  {part:40} {sum(taken.values()) / months / 1e6:8.1f}")
    print(f"  {'everything else':40} {sum(left.values()) / months / 1e6:8.1f}")
    print("most instructions of their own:")
    for name, count in own.most_common(int(os.environ.get("TOP", "15"))):
        print(f"  {short(name)[:60]:60} {count / months / 1e6:8.2f}")
    print("calls a month:")
    for label, pattern in COUNTED:
        count = sum(n for (_, callee), n in calls.items() if callee and re.search(pattern, callee))
        print(f"  {label:40} {count / months:10.0f}")
    print("changes of loyalty that spread, by who starts them:")
    starters = collections.Counter()
    for (caller, callee), count in calls.items():
        if callee and re.search(r"^person::addlo(_found)?\(", callee):
            starters[short(caller)] += count
    for name, count in starters.most_common(12):
        print(f"  {name[:50]:50} {count / months:8.0f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
