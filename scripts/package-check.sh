#!/usr/bin/env bash
# Builds the Debian package from a configured build folder (default: build), checks it as
# Debian's own tools check a package, unpacks it into a scratch root and prints a label with
# the programs found there.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

cpack -G DEB --config "$dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --info "$deb" >"$work/info" || fail "dpkg-deb --info"
grep -E '^ (Package|Version|Depends|Recommends):' "$work/info"
grep -q '^ Depends:.*libqt6widgets6' "$work/info" || fail "the package does not declare its libraries"
grep -q '^ Recommends:.*glabels-data' "$work/info" || fail "the label sheet catalogue is not recommended"
grep -q '^ Depends:.*glabels-data' "$work/info" && fail "the label sheet catalogue must not be required"

# A warning stops a release as an error does.
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || { grep -v '^[IPN]:' "$work/lintian"; fail "lintian found errors or warnings"; }
echo "lintian: no errors, no warnings"

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream" ||
  { cat "$work/appstream"; fail "appstreamcli validate"; }
[ -s "$root/usr/share/icons/hicolor/scalable/apps/example.kestrin_vorlana.Kestrin.svg" ] || fail "no icon"

# The installed programs run from the scratch root, with a home of their own.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
"$root/usr/bin/kestrin-print" --version
"$root/usr/bin/kestrin-print" --data TEST --pdf "$work/label.pdf" || fail "the installed kestrin-print did not print"
[ -s "$work/label.pdf" ] || fail "no PDF"
pdftoppm -r 200 -gray "$work/label.pdf" "$work/page"
read_back=$(zbarimg -q --raw -Sdisable -Scode39.enable "$work"/page*.pgm 2>/dev/null || true)
[ "$read_back" = TEST ] || fail "the printed label reads '$read_back'"
# Even where it could write beside itself (the superuser in a scratch root), the installed
# designer keeps its data in the user's folder.
KESTRIN_STARTUP_PROBE=1 timeout 60 "$root/usr/bin/kestrin" >/dev/null || fail "the installed kestrin did not start"
[ -d "$HOME/.local/share/Kestrin Vorlana/记录资料" ] || fail "no data folder in the user's folder"
[ ! -e "$root/usr/bin/记录资料" ] || fail "data folder made beside the installed program"
echo "package check: passed"
