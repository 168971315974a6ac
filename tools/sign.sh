#!/usr/bin/env bash
# Signs a program or an MSI in place (Authenticode, SHA-256) with the certificate and key in
# the PKCS#12 file ZORVANE_SIGN_PFX names, whose password is ZORVANE_SIGN_PASSWORD, and a
# time stamp from the RFC 3161 server ZORVANE_SIGN_TIMESTAMP names, when it does. The
# password reaches osslsigncode through a pipe, never on a command line that others on the
# machine can read, nor in any file of the build.
# Usage: tools/sign.sh FILE
set -euo pipefail
file=$1
[ -n "${ZORVANE_SIGN_PFX:-}" ] || { echo "sign: ZORVANE_SIGN_PFX names no certificate" >&2; exit 1; }
[ -f "$ZORVANE_SIGN_PFX" ] || { echo "sign: $ZORVANE_SIGN_PFX does not exist" >&2; exit 1; }
signed=$file.signing
rm -f "$signed"
options=(sign -pkcs12 "$ZORVANE_SIGN_PFX" -readpass /dev/stdin -h sha256
         -n "Zorvane Touch Calibration" -in "$file" -out "$signed")
if [ -n "${ZORVANE_SIGN_TIMESTAMP:-}" ]; then options+=(-ts "$ZORVANE_SIGN_TIMESTAMP"); fi
if ! printf '%s' "${ZORVANE_SIGN_PASSWORD:-}" | osslsigncode "${options[@]}" >/dev/null; then
  rm -f "$signed"
  echo "sign: $file could not be signed" >&2
  exit 1
fi
mv "$signed" "$file"
