#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test every preset.
# Idempotent: packages already present are skipped, apt-get update runs at most once.
set -euo pipefail

packages=(
  cmake g++ googletest libgtest-dev libbenchmark-dev clang clang-format
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686
  wine64 xvfb openbox xdotool wmctrl imagemagick fonts-liberation wixl msitools
  qemu-user g++-multilib unzip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  # wine32 must stay out: with it /usr/bin/wine picks a 32-bit loader this kernel cannot run.
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
