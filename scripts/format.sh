#!/usr/bin/env bash
# Formats the project's own C++ sources (src, tests, bench, tools) in place
# with the checked-in .clang-format.
#   bash scripts/format.sh           rewrite the files that need it
#   bash scripts/format.sh --check   change nothing; fail if any file needs it
# clang-format 14 (Debian 12's) is preferred: other versions break some lines
# differently. CLANG_FORMAT=... picks another binary.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=fix
case "${1:-}" in
--check) mode=check ;;
"") ;;
*)
    echo "usage: bash scripts/format.sh [--check]" >&2
    exit 2
    ;;
esac

tool=${CLANG_FORMAT:-}
if [ -z "$tool" ]; then
    tool=$(command -v clang-format-14 || command -v clang-format || true)
fi
if [ -z "$tool" ]; then
    echo "clang-format is not installed (Debian: apt-get install clang-format)" >&2
    exit 1
fi

# Only what the project writes: no build trees, no generated moc files.
mapfile -d '' files < <(find src tests bench tools -type f \( -name '*.h' -o -name '*.cpp' \) \
    -print0 | sort -z)
if [ ${#files[@]} -eq 0 ]; then
    echo "no sources found" >&2
    exit 1
fi

if [ "$mode" = check ]; then
    if ! "$tool" --dry-run -Werror "${files[@]}"; then
        echo "==> Formatting differs from .clang-format; run: bash scripts/format.sh" >&2
        exit 1
    fi
    echo "==> ${#files[@]} files formatted as .clang-format says"
else
    "$tool" -i "${files[@]}"
fi
