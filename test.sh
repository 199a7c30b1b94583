#!/usr/bin/env bash
# Installs what is missing, builds every test with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them all headless through CTest.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORNDAL_SANITIZE=ON -DVORNDAL_BUILD_TESTS=ON -DVORNDAL_BUILD_BENCH=ON
cmake --build build/test --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd build/test
ctest --output-on-failure --parallel "$(nproc)" "$@"
