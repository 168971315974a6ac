#!/usr/bin/env bash
# Installs the release's MSI under Wine's msiexec in a prefix of its own, silently, as a
# fleet deployment does: what it puts in place and registers; an upgrade to the next
# version (built here with a bumped version number); a silent uninstall that leaves no
# file, shortcut or registry entry behind.
# Usage: tools/check-msi.sh MSI RELEASE_BUILD_DIR   (the build holds msi-stage/)
set -uo pipefail
msi=$1
build=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

export WINEPREFIX
WINEPREFIX=$(mktemp -d)
trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1; rm -rf "$WINEPREFIX"' EXIT
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64
"$wine" wineboot -i >/dev/null 2>&1
/usr/lib/wine/wineserver -w
winpath() { echo "Z:$1" | tr / '\\'; }
msiexec() { "$wine" msiexec "$@" </dev/null >/dev/null 2>&1; }
uninstall_key='HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall'
installed_value() {  # CODE NAME: a value of the product's entry in Programs and Features
  "$wine" reg query "$uninstall_key\\{$1}" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
product_code() { msiinfo export "$1" Property | tr -d '\r' | awk '$1 == "ProductCode" { print $2 }' | tr -d '{}'; }
folder="$WINEPREFIX/drive_c/Program Files (x86)/Zorvane/Touch Calibration"
installed_files() { find "$WINEPREFIX/drive_c/Program Files (x86)/Zorvane" -type f -printf '%f\n' 2>/dev/null | sort; }
shortcuts() { find "$WINEPREFIX/drive_c" -path '*Zorvane Touch Calibration*' -name '*.lnk' -printf '%f\n' 2>/dev/null | sort; }

echo "== a silent install"
code=$(product_code "$msi")
msiexec /i "$(winpath "$msi")" /qn || fail "msiexec /i failed"
expected=$(printf '%s\n' INSTALLER-GUIDE.txt ZorvaneCheck.exe ZorvaneController.exe ZorvaneRecord.exe calibrate.cmd | sort)
[ "$(installed_files)" = "$expected" ] || fail "installed: $(installed_files | tr '\n' ' ')"
cmp -s "$folder/ZorvaneController.exe" "$build/msi-stage/ZorvaneController.exe" ||
  fail "the installed board is not the release's"
expected_shortcuts=$(printf '%s\n' "Check touch accuracy.lnk" "Installer's guide.lnk" "Touch calibration.lnk")
[ "$(shortcuts)" = "$expected_shortcuts" ] || fail "shortcuts: $(shortcuts | tr '\n' ' ')"
[ "$(installed_value "$code" DisplayName)" = "Zorvane Touch Calibration" ] ||
  fail "not in Programs and Features by name"
[ "$(installed_value "$code" Publisher)" = "Zorvane" ] || fail "no publisher"
version=$(installed_value "$code" DisplayVersion)
echo "installed $version as {$code}"

echo "== an upgrade to the next version"
next="${version%.*}.$((${version##*.} + 1))"
next_code=$(tr '[:lower:]' '[:upper:]' </proc/sys/kernel/random/uuid)
(cd "$build/msi-stage" && wixl -a x86 -D "Version=$next" -D "ProductCode=$next_code" \
  -D SourceDir=. -o "$WINEPREFIX/next.msi" "$source_dir/cmake/ZorvaneCalibration.wxs") ||
  fail "the next version's MSI could not be built"
msiexec /i "$(winpath "$WINEPREFIX/next.msi")" /qn || fail "msiexec /i of $next failed"
[ -z "$(installed_value "$code" DisplayName)" ] || fail "$version is still registered"
[ "$(installed_value "$next_code" DisplayVersion)" = "$next" ] || fail "$next is not registered"
[ "$(installed_files)" = "$expected" ] || fail "after upgrading: $(installed_files | tr '\n' ' ')"
[ "$(shortcuts)" = "$expected_shortcuts" ] || fail "shortcuts after upgrading: $(shortcuts | tr '\n' ' ')"

echo "== a silent uninstall"
msiexec /x "{$next_code}" /qn || fail "msiexec /x failed"
[ -z "$(installed_files)" ] || fail "left behind: $(installed_files | tr '\n' ' ')"
[ -z "$(shortcuts)" ] || fail "shortcuts left behind: $(shortcuts | tr '\n' ' ')"
[ -z "$(installed_value "$next_code" DisplayName)" ] || fail "still in Programs and Features"
"$wine" reg query 'HKLM\Software\Wow6432Node\Zorvane' >/dev/null 2>&1 &&
  fail "registry entries left behind under HKLM\\Software\\Zorvane"

((failures == 0)) && echo "MSI check passed"
exit $((failures > 0))
