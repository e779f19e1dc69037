#!/bin/sh
# Usage: check-packages.sh WINE64 WXS STAGE PACKAGES VERSION, with WINEPREFIX set.
# Under wine: an older build of the installer, then this one, which must replace it; the files,
# the Start menu shortcut, the .quimbel association, the installed quimbel-cli at work, and the
# removal of it all. Then the portable zip, unpacked into a folder of the user's and run there.
# Both programs are used once as a user would (check-settings.sh, which needs a display): the
# installed one keeps its settings in the registry, the portable one beside it only.
set -eu
wine=$1
wxs=$2
stage=$3
packages=$4
version=$5
msi=$packages/Quimbel-$version-x64.msi
zip=$packages/Quimbel-$version-windows-x64.zip
drive=$WINEPREFIX/drive_c
installed="$drive/Program Files/Quimbel"
exe='C:\Program Files\Quimbel\Quimbel.exe'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check-packages.sh: $*" >&2
    exit 1
}
# The (Default) value of a registry key, or nothing when the key is missing.
default_value() {
    "$wine" reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'
}
# The same, for a text beyond ASCII: reg query writes in the console's code page, which has no
# « … », while reg export writes UTF-16.
default_text() {
    "$wine" reg export "$1" "Z:$(echo "$work/key.reg" | tr / '\\')" /y >/dev/null 2>&1 &&
        iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' | sed -n 's/^@="\(.*\)"$/\1/p' |
        head -n 1
}
# The installed products named Quimbel, one "name version" line each.
products() {
    "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | awk '/^HKEY/ { name = ""; version = "" }
            /DisplayName +REG_SZ/ { name = $3 }
            /DisplayVersion +REG_SZ/ { version = $3 }
            name == "Quimbel" && version != "" { print name, version; name = "" }'
}
shortcuts() {
    find "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs" \
        "$drive/users" -path '*Start Menu/Programs/Quimbel.lnk' 2>/dev/null
}
msiexec() {
    "$wine" msiexec "$@" </dev/null || fail "msiexec $* failed"
}

# A build of the same installer as an older version, to be replaced.
(cd "$stage" && wixl --arch x64 --define Version=0.0.1 --output "$work/older.msi" "$wxs")
msiexec /i "$work/older.msi" /qn
[ "$(products)" = "Quimbel 0.0.1" ] || fail "the older version is not installed: $(products)"
msiexec /i "$msi" /qn
[ "$(products)" = "Quimbel $version" ] || fail "the new version did not replace the older one: $(products)"

for file in Quimbel.exe quimbel-cli.exe licences/LICENCES.txt licences/LGPL-3.txt \
    licences/GPL-3.txt licences/Apache-2.0.txt; do
    cmp -s "$stage/$file" "$installed/$file" || fail "$file is not installed as built"
done
[ "$(shortcuts | wc -l)" -eq 1 ] || fail "no Start menu shortcut: $(shortcuts)"
grep -aq 'Quimbel\.exe' "$(shortcuts)" || fail "the shortcut does not start Quimbel.exe"
[ "$(default_value 'HKCR\.quimbel')" = Quimbel.Modele ] || fail ".quimbel is not associated"
[ "$(default_value 'HKCR\Quimbel.Modele\shell\open\command')" = "\"$exe\" \"%1\"" ] ||
    fail "layouts do not open in Quimbel"
[ "$(default_value 'HKCR\Quimbel.Modele\DefaultIcon')" = "\"$exe\",0" ] ||
    fail "layouts do not show Quimbel's icon"

# Explorer's menus of a folder and of a folder's background.
for key in 'HKCR\Directory\shell' 'HKCR\Directory\Background\shell'; do
    arg='%1'
    [ "$key" = 'HKCR\Directory\shell' ] || arg='%V'
    [ "$(default_text "$key\Quimbel.Creer")" = "Créer une structure ici…" ] ||
        fail "$key has no « Créer une structure ici… »"
    [ "$(default_value "$key\Quimbel.Creer\command")" = "\"$exe\" \"$arg\"" ] ||
        fail "« Créer une structure ici… » of $key does not start Quimbel on the folder"
    [ "$(default_text "$key\Quimbel.Capturer")" = "Enregistrer comme modèle…" ] ||
        fail "$key has no « Enregistrer comme modèle… »"
    [ "$(default_value "$key\Quimbel.Capturer\command")" = "\"$exe\" --capturer \"$arg\"" ] ||
        fail "« Enregistrer comme modèle… » of $key does not capture the folder"
done

"$wine" 'C:\Program Files\Quimbel\quimbel-cli.exe' --version </dev/null | grep -qF "$version" ||
    fail "the installed quimbel-cli does not say $version"
# A small layout, created on disk by the installed quimbel-cli.
target="$drive/users/Public/Quimbel essai"
rm -rf "$target"
mkdir -p "$target"
cat >"$target/essai.quimbel" <<'LAYOUT'
{"format": "quimbel-layout", "version": 1, "folders": [
  {"name": "Année 2027", "folders": [{"name": "Élèves", "folders": [], "files": []}],
   "files": ["Lisez-moi.txt"]}]}
LAYOUT
"$wine" 'C:\Program Files\Quimbel\quimbel-cli.exe' create \
    'C:\users\Public\Quimbel essai\essai.quimbel' 'C:\users\Public\Quimbel essai' \
    </dev/null >/dev/null || fail "the installed quimbel-cli could not create a layout"
[ -d "$target/Année 2027/Élèves" ] && [ -f "$target/Année 2027/Lisez-moi.txt" ] ||
    fail "the installed quimbel-cli did not create the layout's tree"
rm -rf "$target"
sh "$(dirname "$0")/check-settings.sh" "$wine" "$exe" installed

msiexec /x "$msi" /qn
[ ! -e "$installed" ] || fail "the uninstall left $installed"
[ -z "$(shortcuts)" ] || fail "the uninstall left the shortcut"
[ -z "$(default_value 'HKCR\.quimbel')$(default_value 'HKCR\Quimbel.Modele')" ] ||
    fail "the uninstall left the association"
for key in 'HKCR\Directory\shell' 'HKCR\Directory\Background\shell'; do
    "$wine" reg query "$key\Quimbel.Creer" >/dev/null 2>&1 && fail "the uninstall left $key\Quimbel.Creer"
    "$wine" reg query "$key\Quimbel.Capturer" >/dev/null 2>&1 &&
        fail "the uninstall left $key\Quimbel.Capturer"
done
[ -z "$(products)" ] || fail "the uninstall left $(products)"

# The portable zip: one folder, unpacked where a user would, with an accent and a space.
portable="$drive/users/Public/Outils é"
rm -rf "$portable"
unzip -q "$zip" -d "$portable"
for file in Quimbel.exe quimbel-cli.exe Quimbel.ini LISEZ-MOI.txt licences/LICENCES.txt; do
    [ -f "$portable/Quimbel/$file" ] || fail "the zip has no Quimbel/$file"
done
"$wine" 'C:\users\Public\Outils é\Quimbel\quimbel-cli.exe' --version </dev/null |
    grep -qF "$version" || fail "quimbel-cli does not run from the unpacked zip"
sh "$(dirname "$0")/check-settings.sh" "$wine" 'C:\users\Public\Outils é\Quimbel\Quimbel.exe' \
    portable "$portable/Quimbel/Quimbel.ini"
rm -rf "$portable"
echo "check-packages.sh: installer and zip of Quimbel $version checked"
