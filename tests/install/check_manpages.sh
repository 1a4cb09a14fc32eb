#!/usr/bin/env bash
# check_manpages.sh BUILD_DIR: the manual pages as the build fills them in
# must format without a single warning, with groff itself and through man.
set -euo pipefail
pages=("$1"/data/man/*.1)
if [ ! -e "${pages[0]}" ]; then
    echo "no manual pages in $1/data/man"
    exit 1
fi
fail=0
for page in "${pages[@]}"; do
    # -ww: every warning groff knows; -z: format, print nothing.
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$page" 2>&1)
    # man's own check also runs the page through preconv and tbl.
    warnings+=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    # The page names itself as whatis and apropos index it.
    if ! lexgrog "$page" >/dev/null 2>&1; then
        warnings+="lexgrog finds no NAME section"
    fi
    if grep -q '@[A-Z_]*@' "$page"; then
        warnings+="a placeholder was left unfilled"
    fi
    if [ -n "$warnings" ]; then
        echo "$(basename "$page"):"
        echo "$warnings"
        fail=1
    else
        echo "$(basename "$page"): no warnings"
    fi
done
exit "$fail"
