#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and benchmarks with.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential locales tzdata cmake ninja-build ccache pkg-config python3
  clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libssl-dev openssl
  libsimdjson-dev nlohmann-json3-dev rapidjson-dev
  libzip-dev zlib1g-dev libxml2-dev libicu-dev
  qt6-base-dev fonts-dejavu-core
  qt6-webengine-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
if ((${#missing[@]})); then
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Tests read numbers under a comma-decimal locale; generate it when missing.
if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$'; then
  $sudo_cmd localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
