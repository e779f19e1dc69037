#!/bin/sh
# Usage: check-install.sh BUILD_DIR VERSION
# Installs the build into a temporary prefix and checks it as a Linux desktop would read it:
# the programs, the desktop entry and the AppStream metadata (validated), the icons, and the
# MIME type that claims *.quimbel once the MIME database is built.
set -eu
build=$1
version=$2
id=org.example.quimbel.Quimbel
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
    echo "check-install.sh: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$root/usr" >/dev/null
cd "$root/usr"
for program in quimbel quimbel-cli; do
    [ -x "bin/$program" ] || fail "bin/$program is not installed"
done
bin/quimbel-cli --version | grep -qF "$version" || fail "quimbel-cli --version does not say $version"

desktop-file-validate "share/applications/$id.desktop"
grep -qx 'MimeType=application/vnd.quimbel.layout+json;inode/directory;' \
    "share/applications/$id.desktop" || fail "the desktop entry does not open layouts and folders"
grep -qx 'Exec=quimbel %F' "share/applications/$id.desktop" ||
    fail "the desktop entry does not pass a layout and a folder"
appstreamcli validate --no-net "share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream releases do not start with $version"

for size in 16 24 32 48 64 128 256; do
    icon="share/icons/hicolor/${size}x$size/apps/$id.png"
    [ -f "$icon" ] || fail "$icon is missing"
    # Width and height: big-endian, at bytes 16 to 23 of a PNG.
    set -- $(od -An -tu1 -j16 -N8 "$icon")
    [ $(($3 * 256 + $4)) -eq "$size" ] && [ $(($7 * 256 + $8)) -eq "$size" ] ||
        fail "$icon is not $size x $size"
done

# Within the search path of the MIME database, which it otherwise warns about.
XDG_DATA_DIRS="$PWD/share" update-mime-database share/mime
grep -qx 'application/vnd.quimbel.layout+json:\*.quimbel' share/mime/globs ||
    fail "no MIME type claims *.quimbel"
grep -qx 'application/vnd.quimbel.layout+json application/json' share/mime/subclasses ||
    fail "layouts are not JSON for the MIME database"
echo "check-install.sh: installed tree of Quimbel $version is complete"
