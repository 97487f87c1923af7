#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: the plain
# build (DSP, core, interface, threads, and the VST3 bundle loaded by a host),
# the DSP, core and interface tests under AddressSanitizer +
# UndefinedBehaviorSanitizer, the thread
# stress test under ThreadSanitizer, and an LV2 host check of the LV2 bundle.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
step() { printf '\n== %s\n' "$*"; }

step "build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

step "LV2 bundle in an LV2 host"
bash scripts/check-lv2.sh build

# The sanitizer builds draw the interface's pictures with the plain build's generator.
artwork_tool="$PWD/build/tools/artwork/mirevault_artwork_artefacts/RelWithDebInfo/mirevault_artwork"

step "AddressSanitizer + UndefinedBehaviorSanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMIREVAULT_SANITIZE=address,undefined \
      -DMIREVAULT_BUILD_TOOLS=OFF -DMIREVAULT_ARTWORK_TOOL="$artwork_tool" >/dev/null
cmake --build build-asan -j "$jobs" --target mirevault_dsp_tests mirevault_core_tests mirevault_gui_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    xvfb-run -a ctest --test-dir build-asan -R '^(dsp|core|gui)\.' --output-on-failure -j "$jobs"

step "ThreadSanitizer build"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DMIREVAULT_SANITIZE=thread \
      -DMIREVAULT_BUILD_TOOLS=OFF -DMIREVAULT_ARTWORK_TOOL="$artwork_tool" >/dev/null
cmake --build build-tsan -j "$jobs" --target mirevault_thread_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    xvfb-run -a ctest --test-dir build-tsan -R '^threads\.' --output-on-failure

step "all tests of the plain build"
xvfb-run -a scripts/with-window-manager.sh ctest --test-dir build --output-on-failure -j "$jobs"
