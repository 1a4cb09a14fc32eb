# Sourced by the end-to-end scripts that run a desktop of their own, after
# wait_for.sh.
# start_own_display FOLDER GEOMETRY: Xvfb with a screen of GEOMETRY (such as
# 1024x600x24) on a display it picks itself, so that no other display
# starting at the same moment can take it; its log and display number go to
# FOLDER. Sets `xvfb_pid` as soon as it runs and `display` (":N") once it
# answers; says so and returns 1 when it does not start.
start_own_display() {
    Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp 3>"$1/display" >"$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for 10 grep -q '^[0-9]' "$1/display" || { echo "FAIL: Xvfb did not start"; return 1; }
    display=":$(head -n 1 "$1/display")"
    DISPLAY=$display wait_for 10 xdotool getmouselocation || { echo "FAIL: Xvfb did not start"; return 1; }
}
