#!/usr/bin/env bash
# Loads the built LV2 bundle in Debian's LV2 tools: the host must find the
# plug-in under its URI and run audio through it.
set -euo pipefail
build=${1:-build}
bundle_dir=$(dirname "$(find "$build" -type d -name 'Mirevault.lv2' -path '*LV2*' | head -n 1)")
uri="https://varnock-pedals.com/plugins/mirevault"

export LV2_PATH="$(cd "$bundle_dir" && pwd)"
lv2ls | grep -qx "$uri" || { echo "LV2 host does not list $uri"; exit 1; }
lv2info "$uri" | grep -q 'Name: *Mirevault' || { echo "LV2 host cannot read $uri"; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n -r 48000 -c 2 -b 16 "$tmp/in.wav" synth 1 pluck 220 vol 0.5
lv2apply -i "$tmp/in.wav" -o "$tmp/out.wav" "$uri"
peak=$(sox "$tmp/out.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
echo "LV2 host ran $uri: output peak $peak"
