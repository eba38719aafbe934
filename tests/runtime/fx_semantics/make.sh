#!/bin/sh
# Rebuilds every program (.pmw) of this folder from its instruction list (.il).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for il in "$here"/*.il; do
    python3 "$here/../../../tools/pmwasm.py" "$il" -o "${il%.il}.pmw"
done
