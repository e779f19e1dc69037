#!/bin/sh
# Cross-builds Quimbel and its tests for Windows and runs them under wine.
set -eu
echo "Windows suite: not set up yet"
