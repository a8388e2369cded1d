#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need. Safe to run again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev lld
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
    libcurl4-openssl-dev nlohmann-json3-dev libsqlite3-dev liblua5.4-dev libfribidi-dev libicu-dev
    libcpp-httplib-dev libssl-dev openssl
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    fonts-dejavu-core fonts-noto-core fonts-droid-fallback
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
