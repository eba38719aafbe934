#!/bin/sh
# Rebuilds every example program (.pmw) from its instruction list (.il).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for il in "$here"/*.il; do
    python3 "$here/../tools/pmwasm.py" "$il" -o "${il%.il}.pmw"
done
