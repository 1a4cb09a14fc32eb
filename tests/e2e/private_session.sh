# Sourced by the end-to-end scripts that run a desktop's own programs, after
# wait_for.sh and own_display.sh. Such a script runs twice: outside, it makes
# a virtual display and a scratch home and starts itself again with --inner
# in a D-Bus session of its own and a clean environment; inside, it starts
# the window manager, the desktop's programs and Hushtray.

# require_tools TOOL...: says which one is missing and exits 1.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
    done
}

# ---- Outside the session ------------------------------------------------------

# prepare_private_session GEOMETRY: a scratch folder (`work`), Xvfb with a
# screen of GEOMETRY (`display`), a home in $work/home and a private runtime
# folder in $work/runtime. On exit the display, every process in
# `outer_pids` and every process the session left behind end, and $work goes.
prepare_private_session() {
    work=$(mktemp -d)
    xvfb_pid=""
    outer_pids=()
    trap private_session_cleanup EXIT
    start_own_display "$work" "$1" || exit 1
    # The session's folders are made before its D-Bus daemon starts: the
    # helpers it starts on demand (xfconfd, dconf, gvfsd) read them there.
    mkdir -p "$work/home/.config" "$work/runtime"
    chmod 700 "$work/runtime"
}
private_session_cleanup() {
    local pid
    for pid in $xvfb_pid "${outer_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    remove_session_work "$work" "$work/runtime"
}

# run_private_session SCRIPT [NAME=VALUE...] -- ARG...: runs SCRIPT --inner
# ARG... under dbus-run-session, with nothing of the caller's environment but
# PATH, the sanitizers' options and the session's display, home and XDG
# folders, plus each NAME=VALUE given. Exits with its status.
run_private_session() {
    local script=$1 extra=()
    shift
    while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
        extra+=("$1")
        shift
    done
    [ "${1:-}" = "--" ] && shift
    local status=0
    env -i PATH="$PATH" LANG=C.UTF-8 DISPLAY="$display" NO_AT_BRIDGE=1 HOME="$work/home" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
        XDG_STATE_HOME="$work/home/.local/state" XDG_DATA_HOME="$work/home/.local/share" \
        XDG_RUNTIME_DIR="$work/runtime" "${extra[@]}" \
        dbus-run-session -- bash "$script" --inner "$@" || status=$?
    exit "$status"
}

# ---- Inside the session -------------------------------------------------------

# start_private_session_inner: `pids` holds what the inner script starts;
# each one ends when the script does.
start_private_session_inner() {
    pids=()
    trap private_session_inner_cleanup EXIT
}
private_session_inner_cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}

# start_openbox: the window manager, its log in $HOME/openbox.log; fails
# (the caller's `fail`) when it does not take the screen.
start_openbox() {
    openbox >"$HOME/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        fail "openbox did not start"
}
