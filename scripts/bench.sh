#!/usr/bin/env bash
# Installs what the benchmarks need, builds them and runs them: the cost of
# each signal-processing algorithm, then the built plug-in's CPU cost beside
# Debian's free LV2 delays and reverbs (Calf, Dragonfly).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh calf-plugins dragonfly-reverb-lv2

step() { printf '\n== %s\n' "$*"; }

step "build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target mirevault_bench mirevault_peer_bench

step "algorithms"
build/tools/bench/mirevault_bench

step "against peers"
build/tools/bench/mirevault_peer_bench
