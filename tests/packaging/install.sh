#!/usr/bin/env bash
# Installs the built game into a temporary prefix (through DESTDIR, then moved elsewhere, as a
# relocated install is), plays it headless from a folder outside the source tree with a fresh
# HOME, and checks what the desktop needs: the desktop entry and the AppStream file validate,
# the icons have their sizes, the manual page names every flag, one version everywhere.
# Usage: tests/packaging/install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/mirumoko-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
done
version="$(sed -n 's/^set(MIRUMOKO_VERSION \(.*\))$/\1/p' "$source/cmake/Version.cmake")"
app_id="$(sed -n 's/^set(MIRUMOKO_APP_ID \(.*\))$/\1/p' "$source/cmake/Version.cmake")"
[ -n "$version" ] && [ -n "$app_id" ] || fail "no version or id in cmake/Version.cmake"

# Installed for /opt/mirumoko into a staging folder, then moved: the game must not care.
DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/mirumoko >"$work/install.log"
mv "$work/stage/opt/mirumoko" "$work/moved"
prefix="$work/moved"
for file in bin/mirumoko share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/man/man6/mirumoko.6.gz share/doc/mirumoko/copyright share/doc/mirumoko/changelog.gz \
  share/mirumoko/icon.png; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
# All the content, and nothing of the generator's reports or the notes on the tables.
diff <(cd "$build/resources" && find . -type f ! -name 'art-*' ! -name '*.md' | sort) \
  <(cd "$prefix/share/mirumoko" && find . -type f | sort) ||
  fail "the installed content differs from the built content"

# The launcher icon at each size, each PNG as large as its folder says.
for size in 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
  fail "desktop-file-validate refused the desktop entry"
grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" || fail "the entry's icon"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli refused the installed AppStream file"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "the AppStream release is not $version"
# The same file with the screenshots, as a build given MIRUMOKO_SCREENSHOT_URL writes it; each
# picture it names is one of docs/.
cmake -DMETAINFO_TEMPLATE="$source/packaging/linux/metainfo.xml.in" \
  -DMETAINFO_OUT="$work/$app_id.metainfo.xml" -DPROJECT_VERSION="$version" \
  -DMIRUMOKO_RELEASE_DATE=2027-01-01 -DMIRUMOKO_APP_ID="$app_id" \
  -DMIRUMOKO_SCREENSHOT_URL=https://pictures.mirumoko.test/docs/ \
  -P "$source/packaging/linux/metainfo.cmake"
appstreamcli validate --no-net "$work/$app_id.metainfo.xml" ||
  fail "appstreamcli refused the AppStream file with screenshots"
pictures="$(sed -n 's#.*<image type="source">https://pictures.mirumoko.test/docs/\(.*\)</image>#\1#p' \
  "$work/$app_id.metainfo.xml")"
[ -n "$pictures" ] || fail "no screenshots written"
for picture in $pictures; do
  [ -f "$source/docs/$picture" ] || fail "screenshot $picture is not in docs/"
done
if cmake -DMETAINFO_TEMPLATE="$source/packaging/linux/metainfo.xml.in" \
  -DMETAINFO_OUT="$work/refused.xml" -DPROJECT_VERSION="$version" \
  -DMIRUMOKO_RELEASE_DATE=2027-01-01 -DMIRUMOKO_APP_ID="$app_id" \
  -DMIRUMOKO_SCREENSHOT_URL="http://pictures.mirumoko.test/<docs>" \
  -P "$source/packaging/linux/metainfo.cmake" 2>/dev/null; then
  fail "a screenshot address that is not plain https:// was taken"
fi

# Played from a folder outside the source tree, with a HOME of its own.
mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
game="$prefix/bin/mirumoko"
run() { env -u XDG_DATA_HOME HOME="$work/home" "$game" "$@"; }
[ "$(run --version)" = "mirumoko $version" ] || fail "--version says \"$(run --version)\""
run --headless --seed 7 --clock 1767225600 --script "$source/scripts/play/first-session.txt" \
  >"$work/play.log" 2>&1 || {
  cat "$work/play.log" >&2
  fail "the installed game did not play the script"
}
grep -q "content in $prefix/share/mirumoko, saved game in $work/home/.local/share/mirumoko" \
  "$work/play.log" || {
  cat "$work/play.log" >&2
  fail "the installed game did not use its own content and the player's data folder"
}
[ -f "$work/home/.local/share/mirumoko/userinfo.plist" ] || fail "no saved game in the data folder"
[ -f first-help.png ] || fail "the script's screenshot is not in the working folder"

# The manual page names every flag --help lists.
manual="$(gzip -dc "$prefix/share/man/man6/mirumoko.6.gz" | sed 's/\\-/-/g')"
grep -q "Mirumoko $version" <<<"$manual" || fail "the manual page is not of version $version"
for flag in $(run --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
  grep -q -- "^\.B[I]* $flag\b" <<<"$manual" || fail "the manual page leaves out $flag"
done

# Installing where the saved game lives is refused, and nothing of the player's is touched.
mkdir -p "$work/home/.local/share/mirumoko"
cp "$work/home/.local/share/mirumoko/userinfo.plist" "$work/userinfo.before"
if env -u XDG_DATA_HOME HOME="$work/home" cmake --install "$build" --prefix "$work/home/.local" \
  >"$work/refused.log" 2>&1; then
  fail "installing into the saved game's folder was not refused"
fi
# (CMake wraps the message's lines.)
tr -s ' \n' '  ' <"$work/refused.log" | grep -q "is the folder of the saved game" ||
  fail "no reason given"
cmp -s "$work/userinfo.before" "$work/home/.local/share/mirumoko/userinfo.plist" ||
  fail "the saved game changed"
echo "installed, played and validated: mirumoko $version"
