#!/usr/bin/env bash
# Which lines and branches of the rules long play reaches: builds playtest with counters into build-coverage/, lets the
# curious ruler play each seed in both languages, and reports by folder and by file.
#
#   tools/build/coverage.sh [--months N] [--seeds "1 2 3"] [--jobs N] [--keep]
#
# Without --keep the counts of earlier runs are cleared first. Needs gcovr (apt-get install gcovr).
# Writes into build-coverage/report/: summary.txt (lines and branches per folder), files.txt (per file),
# functions.txt (the functions of the rules never called), branches.txt (the stretches never entered, after the
# gate that leads to each), index.html (every line, with its counts), and each
# run's JSON, chronicle and codes seen.
set -euo pipefail
cd "$(dirname "$0")/../.."

months=1200 seeds="1 2 3" jobs=4 keep=0
while (($#)); do
  case $1 in
    --months) months=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
command -v gcovr >/dev/null || { echo "gcovr is missing: apt-get install gcovr" >&2; exit 1; }

cmake --preset coverage --log-level=WARNING >/dev/null
cmake --build --preset coverage --target playtest -j5
build=build-coverage report=build-coverage/report
((keep)) || find "$build" -name '*.gcda' -delete
mkdir -p "$report"

# Each run keeps its own data folder; the counters of runs that end together are merged under a lock.
running=0
for seed in $seeds; do
  for lang in 0 1; do
    name=seed$seed-lang$lang
    rm -rf "$report/$name.data"
    echo "playing $name for $months months"
    nice -n 10 "$build/bin/playtest" auto --months "$months" --seed "$seed" --lang "$lang" \
      --data "$report/$name.data" --chronicle "$report/$name.chronicle.txt" --codes "$report/$name.codes.txt" \
      >"$report/$name.out" 2>"$report/$name.err" || echo "$name failed: $(tail -n 2 "$report/$name.out")" &
    if ((++running >= jobs)); then wait -n; ((running--)); fi
  done
done
wait
for out in "$report"/*.out; do tail -n 1 "$out" >"${out%.out}.json"; done

rules='src/(turn|person|court|realm|texts)/'
gcovr --root . --object-directory "$build" --filter "$rules" --exclude '.*_screen\.cpp' \
  --exclude-throw-branches --exclude-unreachable-branches -j 5 \
  --json "$report/coverage.json" --html-details "$report/index.html" --txt "$report/files.txt" >/dev/null
python3 tools/build/coverage_summary.py "$report"
