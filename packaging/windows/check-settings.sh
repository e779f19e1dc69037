#!/bin/sh
# Usage: check-settings.sh WINE64 PROGRAM installed, or check-settings.sh WINE64 PROGRAM portable
# INI, with WINEPREFIX and DISPLAY set (a virtual display will do) and xdotool at hand. PROGRAM
# is Quimbel.exe's Windows path, INI the Quimbel.ini beside it.
# A use of the program as a user makes it, by keyboard: it starts on a folder to capture
# (« Enregistrer comme modèle… » of Explorer's menu), saves the layout it made under a name of
# its own (« Enregistrer sous… », the system's dialog), which changes its recent layouts, and
# closes. The installed program must keep its settings in the registry; the portable one in the
# Quimbel.ini beside it, and neither it nor the dialogs it opens may add any key under
# HKEY_CURRENT_USER.
set -eu
wine=$1
program=$2
mode=$3
ini=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check-settings.sh ($mode): $*" >&2
    exit 1
}
windows_path() {
    echo "Z:$1" | tr / '\\'
}
# The names of every key under HKEY_CURRENT_USER, one a line.
user_keys() {
    "$wine" reg export HKCU "$(windows_path "$work/user.reg")" /y >/dev/null 2>&1 ||
        fail "the user's registry cannot be exported"
    iconv -f UTF-16 -t UTF-8 "$work/user.reg" | tr -d '\r' | sed -n 's/^\[\(.*\)\]$/\1/p' | sort
}
# Waits up to 60 s for a window whose title matches $1; prints its id.
window() {
    for _ in $(seq 120); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.5
    done
    fail "no window « $1 »"
}
keys_to() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.5
    shift
    xdotool "$@"
}

# What is left of an earlier use would hide this one's keys.
"$wine" reg delete 'HKCU\Software\Quimbel' /f >/dev/null 2>&1 || true
"$wine" reg delete 'HKCU\Software\QtProject' /f >/dev/null 2>&1 || true
user_keys >"$work/before"

mkdir -p "$work/Dossier é/Sous-dossier" "$work/Ranges"
: >"$work/Dossier é/Lisez-moi.txt"
"$wine" "$program" --capturer "$(windows_path "$work/Dossier é")" </dev/null >/dev/null 2>&1 &
started=$!
main=$(window '^Quimbel')
# The window shows before the capture in it is done; keys go to it once it is.
sleep 3
keys_to "$main" key --clearmodifiers ctrl+shift+s
dialog=$(window '^Enregistrer le mod')
# The name field holds « Sans titre.quimbel », the cursor before it: the folder goes in front.
keys_to "$dialog" type --delay 30 "$(windows_path "$work/Ranges")\\"
xdotool key Return
window 'Sans titre.quimbel' >/dev/null
keys_to "$main" key --clearmodifiers alt+F4
for _ in $(seq 60); do
    kill -0 "$started" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$started" 2>/dev/null && fail "Quimbel did not close"
[ -f "$work/Ranges/Sans titre.quimbel" ] || fail "the layout was not saved where asked"
grep -q '"Sous-dossier"' "$work/Ranges/Sans titre.quimbel" || fail "the saved layout lacks the capture"

# Keys added for Quimbel, or for Qt's own file dialog; Windows' records of the dialogs it showed
# (under Microsoft) are not the program's.
added=$(user_keys | comm -13 "$work/before" - | grep -i 'quimbel\|qtproject' |
    grep -v '\\Microsoft\\') || true
case $mode in
installed)
    "$wine" reg query 'HKCU\Software\Quimbel\Quimbel' /v recentLayouts >/dev/null 2>&1 ||
        fail "the installed program kept no recent layout in the registry"
    ;;
portable)
    [ -z "$added" ] || fail "the portable program wrote into the registry: $added"
    grep -q '^recentLayouts=.*Sans titre\.quimbel' "$ini" ||
        fail "the portable program kept no recent layout in $ini"
    ;;
*) fail "unknown mode" ;;
esac
echo "check-settings.sh: the $mode program keeps its settings where it should"
