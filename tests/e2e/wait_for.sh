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

# remove_session_work WORK RUNTIME: a private session bus starts helpers on
# demand (gvfsd, gvfsd-metadata, dconf) that outlive dbus-run-session for a
# moment and still write under the test's home. Ends every process whose
# XDG_RUNTIME_DIR is RUNTIME, then removes WORK.
remove_session_work() {
    local work=$1 runtime=$2 pid pids tries
    for tries in 1 2 3 4 5 6 7 8 9 10; do
        pids=()
        for pid in /proc/[0-9]*; do
            { tr '\0' '\n' <"$pid/environ"; } 2>/dev/null |
                grep -qxF "XDG_RUNTIME_DIR=$runtime" && pids+=("${pid#/proc/}")
        done
        [ "${#pids[@]}" -eq 0 ] && break
        kill "${pids[@]}" 2>/dev/null || true
        sleep 0.2
    done
    rm -rf "$work" 2>/dev/null || { sleep 0.5; rm -rf "$work"; }
}
