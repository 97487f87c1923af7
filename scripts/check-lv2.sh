#!/usr/bin/env bash
# Loads the built LV2 bundle in Debian's LV2 hosts: lilv must list and read the
# plug-in under its URI, and jalv must run it on a JACK server with a dummy
# audio driver for a few seconds.
set -euo pipefail
build=${1:-build}
bundle=$(find "$build" -type d -name 'Mirevault.lv2' -path '*LV2*' | head -n 1)
uri="https://varnock-pedals.com/plugins/mirevault"

# Debian's LV2 core bundles, where the plug-in classes are named.
export LV2_PATH="$(cd "$(dirname "$bundle")" && pwd):/usr/lib/lv2"
listed=$(lv2ls)
grep -qx "$uri" <<<"$listed" || { echo "lilv does not list $uri"; exit 1; }
info=$(lv2info "$uri")
grep -q 'Name: *Mirevault' <<<"$info" || { echo "lilv cannot read $uri"; exit 1; }
grep -qE 'Class: *Delay Plugin' <<<"$info" || { echo "hosts do not file $uri as a delay"; exit 1; }
grep -qE 'Author Email: *mailto:support@varnock-pedals.com' <<<"$info" || { echo "the author's e-mail is not a mailto: address"; exit 1; }
# A list's choices sit at the parameter's own values: the delay program's at 1 to 6.
choices=$(awk '/^plug:delayProgram/,/ \.$/' "$bundle/dsp.ttl" | grep -oE 'rdf:value [0-9.]+' | awk '{print $2}' | paste -sd ' ')
[ "$choices" = "1 2 3 4 5 6" ] || { echo "the delay program's choices sit at $choices, not 1 to 6"; exit 1; }
# The factory presets reach LV2 hosts as presets.
presets=$(sed -n '/Presets:/,/Port 0:/p' <<<"$info" | sed '1d;$d' | grep -cE '\S' || true)
for preset in "Default" "Surf Spring" "Dotted Eighth Lead"; do
    grep -qE "^\s+$preset\s*$" <<<"$info" || { echo "lilv does not list the preset \"$preset\""; exit 1; }
done
[ "$presets" -ge 24 ] || { echo "lilv lists $presets presets, not the factory's 24 or more"; exit 1; }
echo "lilv lists $presets presets"

export JACK_DEFAULT_SERVER="mirevault-check-$$"
jackd --no-realtime -d dummy -r 48000 -p 512 >/dev/null 2>&1 &
jack=$!
trap 'kill $jack 2>/dev/null || true' EXIT
sleep 2

log=$(mktemp)
status=0
timeout 4 jalv -i "$uri" >"$log" 2>&1 || status=$?
if [ "$status" -ne 124 ] || ! grep -q "Plugin: *$uri" "$log"; then
    echo "jalv could not run $uri (exit $status):"
    cat "$log"
    exit 1
fi
echo "jalv ran $uri for 4 s: $(grep -E 'Sample rate|Block length' "$log" | tr -s ' ' | paste -sd ',')"
