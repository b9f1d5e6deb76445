#!/usr/bin/env bash
# Installs the Debian packages Lumora builds and runs with (and any named as arguments), skipping apt
# when all are present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-multimedia-dev libqt6opengl6-dev libxkbcommon-dev libxcb1-dev libxcb-shape0-dev libgl-dev libvulkan-dev
  libsqlcipher-dev libsodium-dev libfontconfig-dev
  libespeak-ng-dev espeak-ng-data libmecab-dev mecab-ipadic-utf8 kanjidic wamerican
  lame fonts-ipafont qt6-translations-l10n
  libgtk-3-dev
  poppler-utils dpkg-dev file lintian
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb dbus-daemon
)
# A script that needs more names it (the sanitizer and fuzz builds: clang and its runtime libraries).
packages+=("$@")

# One query for all of them: a start of the program should not wait on a query per package.
declare -A installed=()
while read -r name state; do
  if [ "$state" = "installed" ]; then installed["${name%%:*}"]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  if [ -z "${installed[$p]:-}" ]; then missing+=("$p"); fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
