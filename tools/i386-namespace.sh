#!/bin/sh
# Runs a command where 32-bit Linux programs (Debian's 32-bit Wine) can start: this kernel
# refuses i386 ELF, so qemu-i386 is registered for it, but only in a private user and mount
# namespace of our own. Registered for the whole machine, every Wine prefix on it would
# set up its 32-bit part under qemu, which fails there.
# Usage: tools/i386-namespace.sh COMMAND [ARG...]
# Exits 77, saying why, when this machine cannot give such a namespace.
set -e
qemu=/usr/bin/qemu-i386-static
skip() {
  echo "SKIPPED: 32-bit Windows programs cannot run here: $*" >&2
  exit 77
}

if [ -n "${ZORVANE_I386_NAMESPACE:-}" ]; then
  exec "$@"
fi
[ -x "$qemu" ] || skip "$qemu is missing (package qemu-user-static)"
[ -x /usr/lib/wine/wine ] || skip "Debian's 32-bit Wine is missing (package wine32:i386)"

# Inside: the namespace's own binfmt_misc, with the F flag so that qemu is opened now and
# still found by programs that change their root or namespace later.
register='
  mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null ||
    { echo "this kernel gives no private binfmt_misc to a user namespace"; exit 1; }
  printf "%s" ":qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'$qemu':F" \
    >/proc/sys/fs/binfmt_misc/register 2>/dev/null ||
    { echo "qemu-i386 cannot be registered in a private binfmt_misc"; exit 1; }
'
namespace() { unshare --user --map-root-user --mount sh -c "$register"' exec "$@"' i386-namespace "$@"; }
why=$(namespace true 2>&1) || skip "${why:-user namespaces are not available (unshare --user fails)}"

# Without the reserved address space every 32-bit Wine process fails after about 90 s.
export QEMU_RESERVED_VA=0x82000000 ZORVANE_I386_NAMESPACE=1
namespace "$@"
