#!/usr/bin/env bash
# Installs everything Mirevault needs to build, test and render on Debian bookworm,
# and any further packages named as arguments.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    juce-modules-source lv2-dev
    libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
    lilv-utils jalv jackd2 xvfb xauth openbox x11-utils
    locales
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The state tests read numbers under a decimal-comma locale, as hosts on
# German systems run.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
