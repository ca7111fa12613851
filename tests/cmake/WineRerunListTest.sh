#!/usr/bin/env bash
# Every ctest entry of a Windows build that runs a program through cmake/wine-run.sh names
# the build folder's wine-reruns.txt as its rerun list, so that a run once more after
# Wine's exit segfault is noted there under plain ctest as under the test command, which
# lists that file. Read from the entries ctest itself would run:
#   WineRerunListTest.sh BUILD_DIR
set -uo pipefail
build=$1
entries=$(ctest --test-dir "$build" --show-only=json-v1) || { echo "FAIL: ctest cannot list the entries of $build"; exit 1; }
python3 -c '
import json, sys
build, entries = sys.argv[1], json.loads(sys.stdin.read())
want = "QUELLAX_WINE_RERUN_LIST=" + build + "/wine-reruns.txt"
launched, faults = 0, []
for test in entries["tests"]:
    if not any(word.endswith("/cmake/wine-run.sh") for word in test.get("command", [])):
        continue
    launched += 1
    environment = [p["value"] for p in test.get("properties", []) if p["name"] == "ENVIRONMENT"]
    environment = environment[0] if environment else []
    if want not in environment:
        faults.append("%s: %s" % (test["name"], [e for e in environment if e.startswith("QUELLAX_WINE_RERUN_LIST=")] or "no rerun list"))
if launched == 0:
    sys.exit("FAIL: no entry of %s runs through cmake/wine-run.sh: nothing was checked" % build)
for fault in faults:
    print("FAIL: " + fault)
if faults:
    sys.exit("%d of %d entries run through cmake/wine-run.sh note no rerun in %s/wine-reruns.txt" % (len(faults), launched, build))
print("all %d entries run through cmake/wine-run.sh note their reruns in %s/wine-reruns.txt" % (launched, build))
' "$build" <<<"$entries"
