#!/bin/bash
# Sources the completion that "rlgtool help --bash-completion" writes and
# checks what it offers on a table of command lines, in a folder of files of
# every kind the commands take.
#   check_completion.sh RLGTOOL WORK_FOLDER
# Not -e: arithmetic such as ((position++)) in the completion returns 1.
set -u
rlgtool=$1
work=$2
rm -rf "$work"
mkdir -p "$work/sub"
cd "$work" || exit 1
touch a.RLG b.rlg c.json d.cfg e.txt
"$rlgtool" help --bash-completion > completion.bash || exit 1
# compopt only works inside a real completion; here it has nothing to do.
compopt() { :; }
# shellcheck disable=SC1091
source ./completion.bash

failures=0
# Each case: what the completion must offer (sorted, space-separated), then
# the words of the command line, the last being the word completed.
check() {
    local expected=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _rlgtool
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
    if [[ $got != "$expected" ]]; then
        echo "rlgtool ${*:2}: offered '$got', expected '$expected'" >&2
        failures=$((failures + 1))
    fi
}

check "show" rlgtool sh
check "report-data resave" rlgtool re
check "a.RLG b.rlg sub" rlgtool show ""
check "--catalogue --json" rlgtool show --
check "c.json sub" rlgtool build ""
check "a.RLG b.rlg sub" rlgtool build c.json ""
check "a.RLG b.rlg sub" rlgtool --catalogue d.cfg flash ""
check "d.cfg sub" rlgtool --catalogue ""
check "sub" rlgtool report-data a.RLG ""
check "" rlgtool image a.RLG ""
check "a.RLG b.rlg c.json completion.bash d.cfg e.txt sub" rlgtool decode ""
check "seal show" rlgtool help s
exit $((failures > 0))
