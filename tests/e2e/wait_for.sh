# Sourced by the end-to-end scripts and bench/app_bench.sh.

# Under set -e a command that fails outside a check ends the script without
# a word, and CI shows only that the test failed: name the line.
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR

# wait_for SECONDS COMMAND...: polls until the command succeeds; 1 when it
# has not within SECONDS.
wait_for() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}
