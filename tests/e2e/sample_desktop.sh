# Sourced by the end-to-end tests that hide and show a small Desktop, once
# HOME is the test's own: three shown items (a folder and two files) and one
# hidden before the test, which no hide or restore may touch.
desktop="$HOME/Desktop"
mkdir -p "$desktop/Photos"
echo notes >"$desktop/Notes.txt"
echo report >"$desktop/Report.pdf"
echo secret >"$desktop/.Secret.txt"
shown_items="Notes.txt Report.pdf Photos"

# Whether every item shown at the start is hidden now, and nothing else.
all_hidden() {
    local name
    for name in $shown_items; do [ -e "$desktop/.$name" ] && [ ! -e "$desktop/$name" ] || return 1; done
}
# Whether every item shown at the start is shown now.
all_shown() {
    local name
    for name in $shown_items; do [ -e "$desktop/$name" ] && [ ! -e "$desktop/.$name" ] || return 1; done
}
# Whether the item hidden before the test is still hidden.
secret_untouched() { [ -e "$desktop/.Secret.txt" ] && [ ! -e "$desktop/Secret.txt" ]; }
