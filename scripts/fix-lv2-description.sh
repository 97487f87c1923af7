#!/usr/bin/env bash
# Corrects what the framework writes into the LV2 bundle's description,
# after every build of the bundle:
# - the plug-in is classed as a delay and a reverb, not a plain plug-in;
# - the author's e-mail is a mailto: address, not a path relative to the bundle;
# - a list parameter's choices (scale points) sit at the parameter's own
#   values (1 to 6 for the delay program), not at 0, 0.2 ... 1.
set -euo pipefail
for description in "$1/manifest.ttl" "$1/dsp.ttl"; do
fixed=$(mktemp)
awk '
    /^plug:/                  { choice = 0 }
    /^\tlv2:minimum /         { minimum = $2 + 0 }
    /^\t\trdf:value /         { sub(/rdf:value [^ ;]+/, "rdf:value " (minimum + choice)); choice++ }
    /^\ta lv2:Plugin ;$/      { print "\ta lv2:Plugin, lv2:DelayPlugin, lv2:ReverbPlugin ;"; next }
    /foaf:mbox <[^m>]/        { sub(/foaf:mbox </, "foaf:mbox <mailto:") }
    { print }
' "$description" > "$fixed"
mv "$fixed" "$description"
done
