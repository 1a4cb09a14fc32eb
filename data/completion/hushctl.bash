# bash completion for hushctl                              -*- shell-script -*-
#
# Completes hushctl's commands and options, folders after --desktop, and after
# "hide" or "show" the exact file names of the Desktop items that command
# changes: the shown ones after "hide", the hidden ones (with their dot) after
# "show". The names come from hushctl itself (its --completion-names, a "/"
# after each name, which no file name holds), so the completion offers
# exactly the items hushctl acts on, for the Desktop or for the folder given with --desktop, byte for byte:
# a launcher by its file name, a name with a newline or bytes that are not
# UTF-8 in bash's $'...' quoting, and a name that begins with "-" after the
# "--" that hushctl needs before it.

# _hushctl_dequote WORD: sets _hushctl_word to WORD as the shell would read it
# (quotes and backslashes removed) and _hushctl_quote to the quote that is
# still open at its end, if any. Nothing in WORD is expanded or run: the line
# being completed is only text here.
_hushctl_dequote()
{
    local word=$1 out= quote= c i
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        if [[ $quote == "'" ]]; then
            if [[ $c == "'" ]]; then quote=; else out+=$c; fi
        elif [[ $quote == '"' ]]; then
            if [[ $c == '"' ]]; then
                quote=
            elif [[ $c == '\' && ${word:i+1:1} == [\"\\\$\`] ]]; then
                out+=${word:i+1:1}
                ((i++))
            else
                out+=$c
            fi
        else
            case $c in
                "'" | '"') quote=$c ;;
                '\')
                    out+=${word:i+1:1}
                    ((i++))
                    ;;
                *) out+=$c ;;
            esac
        fi
    done
    # A leading ~ stands for the home folder, as the shell would expand it.
    if [[ $word == '~' || $word == '~/'* ]]; then
        out=$HOME${out:1}
    fi
    _hushctl_word=$out
    _hushctl_quote=$quote
}

# _hushctl_quoted NAME QUOTE: sets _hushctl_word to NAME written so that the
# shell reads it back unchanged, continuing a word that opened with QUOTE.
# Readline closes the quote itself, except after a double-quoted text that
# holds an escaped double quote: there the closing quote is written here. A
# name that only $'...' can write (a newline in it, or bytes that are not
# text) closes the open quote, follows in that form and opens the quote again
# for readline to close.
_hushctl_quoted()
{
    local name=$1 escaped
    printf -v escaped %q "$name"
    if [[ -n $2 && $escaped == *\$\'* ]]; then
        _hushctl_word=$2$escaped$2
        return
    fi
    case $2 in
        "'") _hushctl_word=${name//\'/\'\\\'\'} ;;
        '"')
            name=${name//\\/\\\\}
            name=${name//\"/\\\"}
            name=${name//\$/\\\$}
            _hushctl_word=${name//\`/\\\`}
            [[ $1 == *\"* ]] && _hushctl_word+='"'
            ;;
        *) printf -v _hushctl_word %q "$name" ;;
    esac
}

_hushctl()
{
    local cur prev words cword split
    _init_completion -s || return
    COMPREPLY=()

    # What the line says so far: the command, the folder of --desktop, and
    # whether "--" ended the options.
    local command= desktop= have_desktop= options_ended= i
    local _hushctl_word _hushctl_quote
    for ((i = 1; i < cword; i++)); do
        if [[ -n $options_ended ]]; then
            [[ -z $command ]] && command=${words[i]}
            continue
        fi
        case ${words[i]} in
            --) options_ended=1 ;;
            --desktop)
                if ((i + 1 < cword)); then
                    _hushctl_dequote "${words[i + 1]}"
                    desktop=$_hushctl_word
                    have_desktop=1
                fi
                ((i++))
                ;;
            --desktop=*)
                _hushctl_dequote "${words[i]#--desktop=}"
                desktop=$_hushctl_word
                have_desktop=1
                ;;
            -*) ;;
            *) [[ -z $command ]] && command=${words[i]} ;;
        esac
    done

    case $prev in
        --desktop)
            _filedir -d
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* && -z $options_ended ]]; then
        COMPREPLY=($(compgen -W '--desktop --json --verbose --force --help --version' -- "$cur"))
        # Names that begin with "-" come after "--": offered below.
        [[ $command == hide || $command == show ]] || return
    fi

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W 'list hide show hide-all show-all restore toggle watch-sharing' -- "$cur"))
        return
    fi

    case $command in
        hide | show) ;;
        *) return ;;
    esac

    # The hushctl being completed: the one on the line when it is given by
    # its path (a build tree, say), else the one in PATH.
    local program=hushctl
    _hushctl_dequote "${words[0]}"
    if [[ $_hushctl_word == */* && -x $_hushctl_word ]]; then
        program=$_hushctl_word
    fi
    local -a args=()
    [[ -n $have_desktop ]] && args=(--desktop "$desktop")

    _hushctl_dequote "$cur"
    local typed=$_hushctl_word quote=$_hushctl_quote
    # An open quote is only continued when the word starts with it: that is
    # where readline puts back what is completed.
    [[ ${cur:0:1} != "$quote" ]] && quote=

    # The names exactly as they are on disk, each ended by a "/", so that no
    # name can be mistaken for two and none loses a byte on the way (a name
    # may end in a newline: the "/" after it keeps it). Read from a variable,
    # not from a process substitution, which needs /dev/fd.
    local name listing
    local -a names=() offered=()
    listing=$("$program" "${args[@]}" --completion-names "$command" 2>/dev/null) || return
    IFS=/ read -r -d '' -a names <<<"$listing"
    # The here-string's own newline, after the last "/".
    unset 'names[${#names[@]}-1]'
    for name in "${names[@]}"; do
        [[ $name == "$typed"* ]] && offered+=("$name")
    done
    # A hidden name is found by what follows its dot too, when nothing
    # starts with what was typed: "show Old" offers ".Old photos".
    if ((${#offered[@]} == 0)) && [[ $command == show && $typed != .* ]]; then
        for name in "${names[@]}"; do
            [[ $name == ".$typed"* ]] && offered+=("$name")
        done
    fi
    for name in "${offered[@]}"; do
        _hushctl_quoted "$name" "$quote"
        # hushctl takes a NAME that begins with "-" only after "--", which
        # the completion writes where the line has none yet.
        if [[ $name == -* && -z $options_ended && -z $quote ]]; then
            _hushctl_word="-- $_hushctl_word"
        fi
        COMPREPLY+=("$_hushctl_word")
    done
} &&
    complete -F _hushctl hushctl

# ex: filetype=sh
