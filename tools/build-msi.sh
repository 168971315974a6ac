#!/usr/bin/env bash
# Builds the MSI from cmake/ZorvaneCalibration.wxs with wixl, for the release and for the
# MSI check's next version alike.
# Usage: tools/build-msi.sh VERSION PRODUCT_CODE STAGE_DIR OUTPUT.msi
#   STAGE_DIR holds the files the package installs.
set -euo pipefail
version=$1 code=$2 stage=$3 out=$4
wxs=$(cd "$(dirname "$0")/.." && pwd)/cmake/ZorvaneCalibration.wxs
# wixl finds the files relative to where it runs.
(cd "$stage" && wixl -a x86 -D "Version=$version" -D "ProductCode=$code" -D SourceDir=. \
  -o "$out" "$wxs")
# wixl marks every custom action that sets a property as deferred (type 51 + 2048), and a
# deferred one sets nothing Windows Installer reads: the install location is set at once.
table=$(mktemp -d)
trap 'rm -rf "$table"' EXIT
msiinfo export "$out" CustomAction >"$table/CustomAction.idt"
sed -i 's/^\(SetInstallLocation\t\)2099\t/\151\t/' "$table/CustomAction.idt"
grep -q "^SetInstallLocation	51	" "$table/CustomAction.idt" || {
  echo "build-msi: the install location's custom action is not where it was expected" >&2
  exit 1
}
(cd "$table" && msibuild "$out" -i CustomAction.idt)
