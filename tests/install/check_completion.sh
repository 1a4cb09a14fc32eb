#!/usr/bin/env bash
# check_completion.sh SOURCE_DIR BIN_DIR: drives hushctl's bash completion
# function the way bash does on a Tab (COMP_WORDS, COMP_CWORD, COMP_LINE,
# COMP_POINT set, the function called, COMPREPLY read) on scratch Desktops.
set -uo pipefail
src=$1
bin=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
desk=$scratch/Desktop
other="$scratch/Other desk"
mkdir -p "$desk/Projects" "$other" "$scratch/home"
touch "$desk/My File.txt" "$desk/notes.txt" "$desk/.Old photos" "$desk/it's \"odd\"" \
    "$desk/cost \$5" "$desk/.hidden.app" "$other/Elsewhere"
printf '[Desktop Entry]\nType=Application\nName=Web Browser\n' >"$desk/web.desktop"
# Names that only exact bytes and careful quoting get right.
odd=$scratch/odd
mkdir -p "$odd"
touch "$odd/..notes" "$odd/.Secret" "$odd/line"$'\n'"break" "$odd/bad"$'\xff'"name" "$odd/-rf.txt" \
    "$odd/trailing"$'\n'

printf '[Desktop Entry]\nType=Application\nName=Web Browser\n' >"$odd/web.desktop"

# bash-completion as an interactive shell has it, then the completion as
# installed.
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1091
source "$src/data/completion/hushctl.bash"
export HOME=$scratch/home
export PATH="$bin:$PATH"

fail=0
# expect NAME EXPECTED WORD...: completes the line of the WORDs with the cursor
# at the end of the last one; EXPECTED is COMPREPLY sorted, one per line.
expect() {
    local name=$1 expected=$2
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _hushctl hushctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    local got=
    if ((${#COMPREPLY[@]})); then
        got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort)
    fi
    if [[ $got == "$expected" ]]; then
        echo "ok   $name"
    else
        echo "FAIL $name"
        echo "  line:     ${COMP_LINE}"
        echo "  expected: ${expected//$'\n'/ | }"
        echo "  got:      ${got//$'\n'/ | }"
        fail=1
    fi
}

nl=$'\n'
d=$desk
expect "commands" "hide${nl}hide-all${nl}list${nl}restore${nl}show${nl}show-all${nl}toggle${nl}watch-sharing" hushctl ''
expect "command prefix" "show${nl}show-all" hushctl sh
expect "options" "--desktop" hushctl --d
expect "options after the command" "--json" hushctl list --j
expect "--verbose" "--verbose" hushctl toggle --verb
expect "--force" "--force" hushctl hide-all --fo
# hide offers the shown items by their file names, quoted for the shell
# (names with spaces, quotes and dollars; a launcher by its file name, never
# by the name it shows); names hushctl never lists are not offered.
expect "hide: shown items" \
    "My\\ File.txt${nl}Projects${nl}cost\\ \\\$5${nl}it\\'s\\ \\\"odd\\\"${nl}notes.txt${nl}web.desktop" \
    hushctl --desktop "$d" hide ''
expect "hide: a launcher by its file name" "web.desktop" hushctl --desktop "$d" hide we
expect "hide: never a launcher's own name" "" hushctl --desktop "$d" hide Web
expect "hide: a name with a space" 'My\ File.txt' hushctl --desktop "$d" hide My
expect "hide: typed with its backslash" 'My\ File.txt' hushctl --desktop "$d" hide 'My\ F'
expect "hide: inside double quotes" 'My File.txt' hushctl --desktop "$d" hide '"My'
expect "hide: inside single quotes" "it'\\''s \"odd\"" hushctl --desktop "$d" hide "'it"
expect "hide: double quotes around a quote" 'it'"'"'s \"odd\""' hushctl --desktop "$d" hide '"it'
expect "hide: a dollar stays text" 'cost\ \$5' hushctl --desktop "$d" hide co
expect "hide: the next NAME" "notes.txt" hushctl --desktop "$d" hide Projects no
# show offers the hidden items by their exact file names, found by what
# follows the dot too.
expect "show: hidden items" '.Old\ photos' hushctl --desktop "$d" show ''
expect "show: with the dot typed" '.Old\ photos' hushctl --desktop "$d" show .
expect "show: without the dot typed" '.Old\ photos' hushctl --desktop "$d" show Ol
expect "show: nothing shown is offered" "" hushctl --desktop "$d" show no
# Exact names: a dot of the name's own, a newline, bytes that are not UTF-8,
# a leading dash (after "--", which the completion adds where it is missing).
o=$odd
expect "show: a hidden name with a dot of its own" "..notes${nl}.Secret" hushctl --desktop "$o" show ''
expect "show: ..notes, not .notes" "..notes" hushctl --desktop "$o" show ..
expect "hide: a newline" "\$'line\\nbreak'" hushctl --desktop "$o" hide li
expect "hide: bytes that are not UTF-8" "\$'bad\\377name'" hushctl --desktop "$o" hide ba
expect "hide: a newline at the end" "\$'trailing\\n'" hushctl --desktop "$o" hide tr
expect "hide: a newline inside single quotes" "'\$'line\\nbreak''" hushctl --desktop "$o" hide "'li"
expect "hide: a leading dash gets --" "-- -rf.txt" hushctl --desktop "$o" hide -r
expect "hide: options and a dashed name" "-- -rf.txt${nl}--desktop${nl}--force${nl}--help${nl}--json${nl}--verbose${nl}--version" \
    hushctl --desktop "$o" hide -
expect "hide: after -- only names" "-rf.txt" hushctl --desktop "$o" hide -- -
expect "hide: the command after --" "-rf.txt" hushctl --desktop "$o" -- hide -r

# What the completion writes, run as bash runs the line, acts on exactly the
# file it names.
# run_completed NAME RESULT WORD...: completes the line of the WORDs (one
# reply expected), runs it, and checks that RESULT (a path) exists then and
# that hushctl exited with $want_status (0 unless set for the call).
run_completed() {
    local name=$1 result=$2 status=0
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _hushctl hushctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    local cur=${COMP_WORDS[COMP_CWORD]} line=${COMP_WORDS[*]:0:COMP_CWORD}
    # Readline puts the reply after an opening quote and closes the quote.
    case ${cur:0:1} in
        \' | \") line+=" ${cur:0:1}${COMPREPLY[0]}${cur:0:1}" ;;
        *) line+=" ${COMPREPLY[0]}" ;;
    esac
    bash -c "$line" >/dev/null 2>&1 || status=$?
    if ((${#COMPREPLY[@]} == 1)) && ((status == ${want_status:-0})) && [[ -e $result ]]; then
        echo "ok   $name"
    else
        echo "FAIL $name"
        echo "  line: $line"
        fail=1
    fi
}
run_completed "run: a newline" "$o/.line"$'\n'"break" hushctl --desktop "$o" hide li
run_completed "run: bytes that are not UTF-8" "$o/.bad"$'\xff'"name" hushctl --desktop "$o" hide ba
run_completed "run: a leading dash" "$o/.-rf.txt" hushctl --desktop "$o" hide -r
run_completed "run: a newline at the end" "$o/.trailing"$'\n' hushctl --desktop "$o" hide tr
run_completed "run: a launcher" "$o/.web.desktop" hushctl --desktop "$o" hide we
# ..notes loses one dot and is still hidden: hushctl says so and exits 1.
want_status=1 run_completed "run: ..notes" "$o/.notes" hushctl --desktop "$o" show ..
run_completed "run: a newline in single quotes" "$o/line"$'\n'"break" hushctl --desktop "$o" show "'.li"
run_completed "run: double quotes" "$o/bad"$'\xff'"name" hushctl --desktop "$o" show '".ba'
# The folder comes from --desktop wherever it stands, in either spelling.
expect "--desktop=DIR" "notes.txt" hushctl "--desktop=$d" hide no
expect "--desktop after the command" "Elsewhere" hushctl hide --desktop "${other// /\\ }" ''
expect "--desktop quoted" "Elsewhere" hushctl --desktop "\"$other\"" hide ''
expect "--desktop with ~" "Elsewhere" hushctl --desktop "~/../Other\\ desk" hide ''
# Without --desktop, the Desktop of the XDG user directories.
mkdir -p "$HOME/.config"
printf 'XDG_DESKTOP_DIR="%s"\n' "$other" >"$HOME/.config/user-dirs.dirs"
expect "the user's Desktop" "Elsewhere" hushctl hide ''
# The hushctl on the line is the one asked when it is given by its path.
PATH=/usr/bin:/bin expect "hushctl by its path" "notes.txt" "$bin/hushctl" --desktop "$d" hide no
# Commands without names, and an unusable folder, complete nothing.
expect "list takes no NAME" "" hushctl --desktop "$d" list ''
expect "a folder that is missing" "" hushctl --desktop "$scratch/none" hide ''
# What is typed is never run.
expect "nothing on the line runs" "" hushctl --desktop "\$(touch $scratch/ran)" hide ''
if [[ -e $scratch/ran ]]; then
    echo "FAIL the line being completed ran a command"
    fail=1
fi

if ((fail)); then
    exit 1
fi
echo "bash completion of hushctl works"
