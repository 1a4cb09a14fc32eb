#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over the project's own .cpp
# files in a build tree's compile database, in parallel; fails on any finding.
#   bash scripts/tidy.sh [BUILD_DIR [FILE...]]
# BUILD_DIR defaults to build/test, which must be built: the sources include its
# generated moc files. FILEs limit the run to those of the project's sources.
# JOBS=N sets the number of parallel clang-tidy runs (default: all cores).
# WITHOUT_ANALYZER=1 leaves out the clang-analyzer-* checks, which take two
# thirds of the time (the test suite runs it so, beside the sanitizer tree,
# which finds at run time what the analyzer would guess at).
# FOLDERS="src tools" limits the run to those top folders (default: src,
# tests, bench and tools).
# clang-tidy 14 (Debian 12's) is preferred; CLANG_TIDY=... picks another binary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/test}" && pwd)
shift || true
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
    echo "$database is missing: configure and build that tree first" >&2
    exit 1
fi

tool=${CLANG_TIDY:-}
if [ -z "$tool" ]; then
    tool=$(command -v clang-tidy-14 || command -v clang-tidy || true)
fi
if [ -z "$tool" ]; then
    echo "clang-tidy is not installed (Debian: apt-get install clang-tidy)" >&2
    exit 1
fi
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# The project's .cpp files the database compiles: not the moc files, not
# anything else in the build tree.
mapfile -t files < <(FOLDERS="${FOLDERS:-src tests bench tools}" python3 - "$database" "$root" "$@" <<'PY'
import json, os, sys
database, root = sys.argv[1], sys.argv[2]
wanted = {os.path.realpath(f) for f in sys.argv[3:]}
folders = tuple(os.environ["FOLDERS"].split())
build = os.path.dirname(os.path.abspath(database))
seen = set()
for entry in json.load(open(database)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if not path.endswith(".cpp") or path.startswith(build + os.sep):
        continue
    rel = os.path.relpath(path, root)
    if wanted and os.path.realpath(path) not in wanted:
        continue
    if rel.split(os.sep)[0] in folders and path not in seen:
        seen.add(path)
        print(path)
PY
)
if [ ${#files[@]} -eq 0 ]; then
    echo "$database names none of the project's sources" >&2
    exit 1
fi

# Findings in the project's headers count too; Qt's do not. The root is
# matched literally, whatever characters its path holds.
escaped=$(printf '%s' "$root" | sed 's#[][\.*^$+?(){}|]#\\&#g')
echo "==> clang-tidy over ${#files[@]} of the project's sources, $jobs at a time ($("$tool" --version | grep -o 'version [0-9.]*'))"
# clang-tidy counts the warnings it left out (Qt's) on every file; only the
# findings are worth reading.
checks=()
what="the whole profile"
if [ "${WITHOUT_ANALYZER:-0}" = 1 ]; then
    checks=(--checks=-clang-analyzer-*)
    what="the profile without clang-analyzer"
fi
echo "==> checking with $what"
set +e
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$jobs" "$tool" -p "$build" --quiet "${checks[@]}" \
    --header-filter="^$escaped/(src|tests|bench|tools)/" --warnings-as-errors='*' \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-gnu-statement-expression 2>&1 |
    grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$'
status=${PIPESTATUS[1]}
set -e
if [ "$status" -ne 0 ]; then
    echo "==> clang-tidy found problems (see above); .clang-tidy says which checks are on and why" >&2
    exit 1
fi
echo "==> clang-tidy: no findings"
