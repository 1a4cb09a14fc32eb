#!/usr/bin/env bash
# check_lintian.sh PACKAGE_DIR: lintian on the built package. Errors and
# warnings fail; the informational notes are printed for the record. A warning
# that is to stay goes into a lintian overrides file installed with the
# package (usr/share/lintian/overrides/hushtray), with a comment that says
# why; so far none has been needed.
set -euo pipefail
debs=("$1"/hushtray_*.deb)
exec lintian --display-info --fail-on error,warning "${debs[0]}" 2>&1
