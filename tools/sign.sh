#!/usr/bin/env bash
# Signs a program or an MSI in place (Authenticode, SHA-256) with the certificate and key in
# the PKCS#12 file ZORVANE_SIGN_PFX names, whose password is ZORVANE_SIGN_PASSWORD, and a
# time stamp from the RFC 3161 server ZORVANE_SIGN_TIMESTAMP names, when it does. The
# password reaches openssl and osslsigncode through a pipe, never on a command line that
# others on the machine can read, nor in any file of the build. A file signed before (with
# another certificate, say) is signed afresh with this one; a certificate outside its dates
# or without code-signing use signs nothing; no step waits longer than ZORVANE_SIGN_TIMEOUT
# seconds (30 when unset); and no partial file is left.
# Usage: tools/sign.sh FILE
set -euo pipefail
file=$1
fail() { echo "sign: $*" >&2; exit 1; }
[ -n "${ZORVANE_SIGN_PFX:-}" ] || fail "ZORVANE_SIGN_PFX names no certificate"
[ -f "$ZORVANE_SIGN_PFX" ] || fail "$ZORVANE_SIGN_PFX does not exist"
limit=${ZORVANE_SIGN_TIMEOUT:-30}
[[ $limit =~ ^[1-9][0-9]*$ ]] || fail "ZORVANE_SIGN_TIMEOUT is not whole seconds: $limit"
password() { printf '%s' "${ZORVANE_SIGN_PASSWORD:-}"; }

# The certificate, judged before anything is signed with it.
certificate=$(password | openssl pkcs12 -in "$ZORVANE_SIGN_PFX" -passin stdin -nokeys \
  -clcerts 2>/dev/null | openssl x509 2>/dev/null) ||
  fail "$ZORVANE_SIGN_PFX cannot be read with the password given"
dates=$(openssl x509 -noout -startdate -enddate <<<"$certificate" | tr '\n' ' ')
openssl x509 -noout -checkend 0 <<<"$certificate" >/dev/null ||
  fail "the certificate has expired ($dates): nothing signed"
start=$(date -d "$(openssl x509 -noout -startdate <<<"$certificate" | cut -d= -f2)" +%s)
[ "$start" -le "$(date +%s)" ] || fail "the certificate is not valid yet ($dates): nothing signed"
openssl x509 -noout -ext extendedKeyUsage <<<"$certificate" 2>/dev/null | grep -q "Code Signing" ||
  fail "the certificate is not for code signing (no Code Signing use): nothing signed"

signed=$file.signing
unsigned=$file.unsigned
trap 'rm -f "$signed" "$unsigned"' EXIT
rm -f "$signed" "$unsigned"
input=$file
# A signature already there is removed first: what ships carries this certificate's alone.
if osslsigncode remove-signature -in "$file" -out "$unsigned" >/dev/null 2>&1; then
  input=$unsigned
fi
options=(sign -pkcs12 "$ZORVANE_SIGN_PFX" -readpass /dev/stdin -h sha256
         -n "Zorvane Touch Calibration" -in "$input" -out "$signed")
if [ -n "${ZORVANE_SIGN_TIMESTAMP:-}" ]; then options+=(-ts "$ZORVANE_SIGN_TIMESTAMP"); fi
status=0
password | timeout "$limit" osslsigncode "${options[@]}" >/dev/null 2>&1 || status=$?
[ "$status" != 124 ] ||
  fail "$file: no answer within $limit s from ${ZORVANE_SIGN_TIMESTAMP:-the signing}: not signed"
[ "$status" = 0 ] || fail "$file could not be signed"
mv "$signed" "$file"
