#!/usr/bin/env bash
# Builds the release twice, from two clones of the committed tree in different folders,
# and checks what an installer gets: the same ZIP byte for byte, its checksum, exactly
# the 32-bit programs (stripped, versioned, needing only Windows' own DLLs), the script and
# the installer's guide, never a ZorvaneLib.dll, and the board program at most 200 kB;
# runs the programs as shipped once each under 32-bit Wine; then builds it signed with a
# throwaway certificate and verifies every signature.
# Usage: tools/check-release.sh        (uncommitted changes are not part of the check)
set -uo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
version=$(sed -n 's/^project(ZorvaneCalibration VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=ZorvaneController-$version-win32
work=$(mktemp -d)
# KEEP_WORK=1 keeps the clones and their builds for a look.
trap '[ -n "${KEEP_WORK:-}" ] && echo "kept: $work" || rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

clones=("$work/one/src" "$work/two/a/deeper/folder/src")
for clone in "${clones[@]}"; do
  git clone -q "$repo" "$clone" || { echo "FAIL: cannot clone $repo"; exit 1; }
  (cd "$clone" && cmake --workflow --preset release >"$clone.log" 2>&1) ||
    { cat "$clone.log"; echo "FAIL: the release workflow failed in $clone"; exit 1; }
done
zip=${clones[0]}/dist/$name.zip
[ -f "$zip" ] || { echo "FAIL: no dist/$name.zip"; exit 1; }
cmp -s "$zip" "${clones[1]}/dist/$name.zip" || fail "two builds of one commit give different ZIPs"
(cd "${clones[0]}/dist" && sha256sum -c --quiet "$name.zip.sha256") || fail "the checksum does not match"

expected=$(printf '%s\n' "$name/INSTALLER-GUIDE.txt" "$name/ZorvaneCheck.exe" \
                  "$name/ZorvaneController.exe" "$name/ZorvaneRecord.exe" "$name/calibrate.cmd" | sort)
contents=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$contents" = "$expected" ] || fail "the ZIP holds:"$'\n'"$contents"$'\n'"not:"$'\n'"$expected"
unzip -Z1 "$zip" | grep -qi 'ZorvaneLib' && fail "the simulated frame is in the ZIP"

unzip -q "$zip" -d "$work/unpacked"
# Text that ships has Windows line ends on every line, and no line longer than 80.
while IFS= read -r text; do
  grep -qv $'\r$' "$text" && fail "$(basename "$text") has lines without CR LF"
  tr -d '\r' <"$text" | awk 'length > 80 { bad = 1 } END { exit !bad }' &&
    fail "$(basename "$text") has lines over 80 columns"
done < <(find "$work/unpacked" -type f \( -name '*.txt' -o -name '*.cmd' \))
# The guide's figures that a script can read: calibrate.cmd's exit codes, as it gives them.
while IFS= read -r line; do
  tr -d '\r' <"$work/unpacked/$name/INSTALLER-GUIDE.txt" | grep -qxF "$line" ||
    fail "the guide does not give calibrate.cmd's exit code as the script does: $line"
done < <(tr -d '\r' <"$work/unpacked/$name/calibrate.cmd" | sed -n 's/^rem   \([0-9]  .*\)$/  \1/p')
# Pasted, every command the guide gives runs whole.
tools/check-guide-commands.sh "$work/unpacked/$name/INSTALLER-GUIDE.txt" ||
  fail "the guide gives a command over more than one line"
for program in ZorvaneController ZorvaneRecord ZorvaneCheck; do
  exe=$work/unpacked/$name/$program.exe
  headers=$(i686-w64-mingw32-objdump -x "$exe")
  grep -q "file format pei-i386" <<<"$headers" || fail "$program.exe is not a 32-bit program"
  grep -qE '^ *[0-9]+ \.debug' <<<"$headers" && fail "$program.exe is not stripped"
  others=$(grep 'DLL Name:' <<<"$headers" | awk '{print tolower($3)}' |
           grep -vxE 'kernel32\.dll|user32\.dll|gdi32\.dll|comctl32\.dll|msvcrt\.dll|advapi32\.dll|shell32\.dll|ole32\.dll')
  [ -z "$others" ] && true || fail "$program.exe needs DLLs beyond Windows' own: $others"
  info=$(strings -el "$exe" | tr '\n' ' ')
  grep -q "FileVersion $version " <<<"$info" || fail "$program.exe has no file version $version"
  grep -q "ProductVersion $version " <<<"$info" || fail "$program.exe has no product version $version"
  grep -q "OriginalFilename $program.exe " <<<"$info" || fail "$program.exe has no original file name"
  grep -q 'requestedExecutionLevel level="asInvoker"' < <(strings "$exe") ||
    fail "$program.exe has no manifest asking to run as the invoker"
done
# The programs as downloaded, run once each under 32-bit Wine against the 32-bit
# simulated frame, with the 32-bit build's helpers.
x86=$repo/build/windows-x86
if cmake --preset windows-x86 >/dev/null &&
   cmake --build --preset windows-x86 --target ZorvaneLib calibration-replay touchparam-show \
     finger-touch >/dev/null; then
  cp -r "$work/unpacked/$name" "$work/run" && cp "$x86/bin/ZorvaneLib.dll" "$work/run/"
  PROGRAM_DIR=$work/run tests/e2e/release_programs.sh "$x86" "$repo"
  case $? in
    0) ;;
    77) echo "SKIPPED: the release's programs were not run (the reason is above)" ;;
    *) fail "the release's programs failed as shipped" ;;
  esac
else
  fail "the 32-bit build that runs the release's programs cannot be built"
fi

size=$(stat -c %s "$work/unpacked/$name/ZorvaneController.exe")
echo "ZorvaneController.exe: $size bytes (at most 204800)"
[ "$size" -le 204800 ] || fail "ZorvaneController.exe is $size bytes, over 200 kB"

# The MSI: beside the ZIP with its checksum, the same programs, the same tables and files
# from both builds (wixl gives every build its own package code and creation time, in the
# summary information, and offers no way to fix them), and installed, upgraded and
# uninstalled for real.
msi=${clones[0]}/dist/$name.msi
if [ -f "$msi" ]; then
  (cd "${clones[0]}/dist" && sha256sum -c --quiet "$name.msi.sha256") ||
    fail "the MSI's checksum does not match"
  for table in $(msiinfo tables "$msi"); do
    [ "$table" = _SummaryInformation ] && continue
    cmp -s <(msiinfo export "$msi" "$table") <(msiinfo export "${clones[1]}/dist/$name.msi" "$table") ||
      fail "two builds of one commit give MSIs whose $table tables differ"
  done
  msiextract -C "$work/msi-one" "$msi" >/dev/null && msiextract -C "$work/msi-two" "${clones[1]}/dist/$name.msi" >/dev/null ||
    fail "the MSI's files cannot be extracted"
  diff -r "$work/msi-one" "$work/msi-two" >/dev/null || fail "two builds' MSIs hold different files"
  for program in ZorvaneController ZorvaneRecord ZorvaneCheck; do
    cmp -s "$(find "$work/msi-one" -name "$program.exe")" "$work/unpacked/$name/$program.exe" ||
      fail "the MSI's $program.exe is not the ZIP's"
  done
  find "$work/msi-one" -iname '*ZorvaneLib*' | grep -q . && fail "the simulated frame is in the MSI"
  ./tools/check-msi.sh "$msi" "${clones[0]}/build/release" || fail "the MSI does not install as it should"
else
  fail "no dist/$name.msi"
fi

# Unsigned without a certificate; with one (a throwaway, made here), the three programs in
# the ZIP and in the MSI, and the MSI itself, carry its SHA-256 signature.
for program in ZorvaneController ZorvaneRecord ZorvaneCheck; do
  osslsigncode verify -in "$work/unpacked/$name/$program.exe" >/dev/null 2>&1 &&
    fail "$program.exe is signed though no certificate was given"
done
signing=$work/signing
mkdir -p "$signing"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Zorvane release check" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$signing/key.pem" -out "$signing/cert.pem" \
  >/dev/null 2>&1 &&
  openssl pkcs12 -export -inkey "$signing/key.pem" -in "$signing/cert.pem" \
    -out "$signing/release.pfx" -passout pass:throwaway-password ||
  fail "no throwaway certificate could be made"
# Linked afresh, so that each program is signed as it is linked.
rm -f "${clones[0]}"/build/release/bin/*.exe
if (cd "${clones[0]}" && ZORVANE_SIGN_PFX=$signing/release.pfx ZORVANE_SIGN_PASSWORD=throwaway-password \
      cmake --workflow --preset release >"$signing/build.log" 2>&1); then
  grep -rqI "throwaway-password" "${clones[0]}/build/release" &&
    fail "the certificate's password is written into the build"
  unzip -q "${clones[0]}/dist/$name.zip" -d "$signing/unpacked"
  msiextract -C "$signing/msi" "${clones[0]}/dist/$name.msi" >/dev/null
  mapfile -t signed < <(find "$signing/unpacked" "$signing/msi" -name '*.exe'
                        echo "${clones[0]}/dist/$name.msi")
  [ "${#signed[@]}" = 7 ] || fail "the signed release holds ${#signed[@]} files to verify, not 7"
  for file in "${signed[@]}"; do
    osslsigncode verify -CAfile "$signing/cert.pem" -in "$file" >"$signing/verify.log" 2>&1 ||
      { cat "$signing/verify.log"; fail "$(basename "$file") does not carry a valid signature"; }
  done
  (cd "${clones[0]}/dist" && sha256sum -c --quiet "$name.zip.sha256" "$name.msi.sha256") ||
    fail "the signed release's checksums do not match"
else
  tail -n 30 "$signing/build.log"
  fail "the release could not be built signed"
fi

if [ "$failures" -eq 0 ]; then
  echo "release check passed: $(cat "${clones[1]}/dist/$name.zip.sha256")"
  echo "                      $(cat "${clones[1]}/dist/$name.msi.sha256")"
fi
exit $((failures > 0))
