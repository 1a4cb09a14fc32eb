# Sourced by the end-to-end scripts and bench/app_bench.sh.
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
