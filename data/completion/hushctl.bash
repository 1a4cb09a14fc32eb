# bash completion for hushctl                              -*- shell-script -*-
#
# Completes hushctl's commands and options, folders after --desktop, and after
# "hide" or "show" the names of the Desktop items that command can act on. The
# names come from "hushctl list" itself, so the completion offers exactly what
# hushctl lists, for the Desktop or for the folder given with --desktop.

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
# holds an escaped double quote: there the closing quote is written here.
_hushctl_quoted()
{
    local name=$1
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

    # What the line says so far: the command and the folder of --desktop.
    local command= desktop= have_desktop= i
    local _hushctl_word _hushctl_quote
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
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

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--desktop --json --verbose --force --help --version' -- "$cur"))
        return
    fi

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W 'list hide show hide-all show-all restore toggle watch-sharing' -- "$cur"))
        return
    fi

    local want
    case $command in
        hide) want=visible ;; # hiding names the items that are shown
        show) want=hidden ;;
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

    # "hushctl list" prints one line per item: state, kind and the name without
    # its leading dot, separated by tabs (a name never holds a tab or newline).
    local listing state kind name form
    local -a forms
    listing=$("$program" "${args[@]}" list 2>/dev/null) || return
    COMPREPLY=()
    while IFS=$'\t' read -r state kind name; do
        [[ $state == "$want" && -n $name ]] || continue
        # Either form of a name works, with or without its dot; the dotted
        # one is offered once a dot is typed.
        forms=("$name")
        [[ $typed == .* ]] && forms+=(".$name")
        for form in "${forms[@]}"; do
            if [[ $form == "$typed"* ]]; then
                _hushctl_quoted "$form" "$quote"
                COMPREPLY+=("$_hushctl_word")
            fi
        done
    done <<<"$listing"
} &&
    complete -F _hushctl hushctl

# ex: filetype=sh
