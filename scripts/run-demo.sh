#!/usr/bin/env bash
# Installs what is needed, builds the plug-in, installs it into the user's
# plug-in folders and renders the built-in demo through the installed VST3.
# Extra arguments go to the render tool (e.g. --set delayTime=350).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target Mirevault_VST3 Mirevault_LV2 Mirevault_Standalone mirevault_render

artefacts=build/Mirevault_artefacts/RelWithDebInfo
mkdir -p "$HOME/.vst3" "$HOME/.lv2"
rm -rf "$HOME/.vst3/Mirevault.vst3" "$HOME/.lv2/Mirevault.lv2"
cp -r "$artefacts/VST3/Mirevault.vst3" "$HOME/.vst3/"
cp -r "$artefacts/LV2/Mirevault.lv2" "$HOME/.lv2/"
echo "installed $HOME/.vst3/Mirevault.vst3 and $HOME/.lv2/Mirevault.lv2"
echo "standalone app: $artefacts/Standalone/Mirevault"

build/tools/render/mirevault_render --plugin "$HOME/.vst3/Mirevault.vst3" --out mirevault-demo.wav "$@"
