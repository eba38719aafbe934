#!/bin/sh
# Rebuilds every example program (.pmw) from its instruction list (.il) with
# `vorel asm`.  Usage: examples/make.sh [VOREL]  (default: build/release/cli/vorel)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
vorel=${1:-$here/../build/release/cli/vorel}
for il in "$here"/*.il; do
    "$vorel" asm "$il" -o "${il%.il}.pmw" > /dev/null
done
