#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test the project.
# Idempotent: prints nothing and changes nothing when every package is present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config mold
    qtbase5-dev qttools5-dev qttools5-dev-tools libqt5serialport5-dev libqt5svg5 qttranslations5-l10n
    libzmq3-dev cppzmq-dev libmsgpack-cxx-dev libgoogle-glog-dev libssl-dev libboost-dev libfontconfig-dev
    libbenchmark-dev librapidcheck-dev clang libclang-rt-14-dev
    xvfb xauth fonts-liberation fonts-wqy-microhei
    python3 python3-zmq python3-msgpack python3-pil
    openssl edid-decode socat imagemagick
    lintian desktop-file-utils poppler-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        exec sudo -n "$0" "$@"
    fi
    echo "install-deps: these packages are missing and installing them needs root:" >&2
    echo "  ${missing[*]}" >&2
    echo "run: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
