#!/usr/bin/env bash
# Installs the Debian packages that are missing: deps.sh play|test|bench (bench: what bench/latency.sh
# needs besides the game's own: the peer it measures, the X server and the XTest library)
# apt-get runs as root, or through sudo; nothing is installed when everything is present.
set -euo pipefail

play_pkgs=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpulse-dev libfontconfig-dev
           libx11-dev libxrandr-dev libwayland-dev fonts-dejavu-core fonts-comic-neue xfonts-base)
test_pkgs=(python3 googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils x11-xserver-utils imagemagick openbox weston
           xwayland clang clang-format libclang-rt-14-dev valgrind lintian desktop-file-utils appstream dpkg-dev file
           groff-base fonts-wqy-zenhei strace libxtst-dev pulseaudio pulseaudio-utils)

bench_pkgs=(lbreakout2 xvfb xdotool x11-utils imagemagick libx11-dev libxtst-dev)

want=("${play_pkgs[@]}")
[ "${1:-play}" = test ] && want+=("${test_pkgs[@]}")
[ "${1:-play}" = bench ] && want+=("${bench_pkgs[@]}")

missing=()
for p in "${want[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
