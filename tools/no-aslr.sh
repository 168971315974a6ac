#!/bin/sh
# Runs a command, and every process it starts, without address-space randomisation: with
# it, now and then the 64-bit Wine loader's heap lands where Wine maps its shared user data
# page, and the program never starts (about once in 5,000 starts, silently). Where the
# kernel does not let a process turn it off, the command runs as it is.
# Usage: tools/no-aslr.sh COMMAND [ARG...]
# Sets ZORVANE_NO_ASLR=1 for the command when randomisation is off.
personality=$(cat /proc/self/personality 2>/dev/null) || personality=0
if [ $((0x$personality & 0x40000)) != 0 ]; then
  ZORVANE_NO_ASLR=1 exec "$@"
fi
if setarch "$(uname -m)" -R true 2>/dev/null; then
  ZORVANE_NO_ASLR=1 exec setarch "$(uname -m)" -R "$@"
fi
exec "$@"
