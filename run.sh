#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNDAL_BUILD_TESTS=OFF -DVORNDAL_BUILD_BENCH=OFF
cmake --build build/release --parallel "$(nproc)"
exec build/release/src/app/vorndal "$@"
