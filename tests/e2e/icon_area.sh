# Sourced by the end-to-end tests that compare a desktop's icon area before
# and after, once the caller has set `area` (import's crop of the icon area)
# and `shots` (the pictures' path prefix; "$shots-before.png" is the one
# compared with).

shot() { import -window root "${area[@]}" "$1"; }
# How many pixels of the icon area differ from the picture before.
differing() {
    shot "$HOME/now.png" || return 1
    compare -metric AE -fuzz 8% "$shots-before.png" "$HOME/now.png" null: 2>&1 >/dev/null || true
}
# Settled: the same picture twice, two seconds apart (a wallpaper fades in,
# icons are laid out).
settled() {
    shot "$HOME/a.png" && sleep 2 && shot "$HOME/b.png" &&
        [ "$(compare -metric AE -fuzz 8% "$HOME/a.png" "$HOME/b.png" null: 2>&1 >/dev/null || true)" -le 40 ]
}
