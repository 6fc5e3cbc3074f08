#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing
# (`scripts/deps.sh fuzz` adds the fuzzing compiler).
set -euo pipefail
packages=(
  build-essential cmake pkg-config python3
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev nlohmann-json3-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  appstream desktop-file-utils  # the tests validate the installed menu entry and description
  python3-matplotlib  # scripts/balance draws its chart with it
)
# scripts/fuzz searches with clang's libFuzzer; the game and ./test need no clang.
[ "${1:-}" = fuzz ] && packages+=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
