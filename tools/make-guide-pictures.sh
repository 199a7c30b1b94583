#!/usr/bin/env bash
# Makes the two pictures of the README, docs/images/main-window.png and
# docs/images/sale.png, from the real program offscreen at 1366x768: the test
# slot guidePictures of tst_salemainwindow starts the main window with its
# fonts and style sheet, opens a retail sale with three scanned lines, checks
# that each is the screen it should be and saves them. Uses the test build
# (build/test); run it again whenever those screens change.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
if [ ! -f build/test/build.ninja ]; then
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORNDAL_SANITIZE=ON -DVORNDAL_BUILD_TESTS=ON \
        -DVORNDAL_BUILD_BENCH=ON
fi
cmake --build build/test --parallel "$(nproc)" --target tst_salemainwindow

shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
# The environment CTest gives every test (tests/CMakeLists.txt).
env QT_QPA_PLATFORM=offscreen TZ=Asia/Kolkata LANG=C.UTF-8 \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    VORNDAL_SCREENSHOTS="$shots" \
    build/test/tests/documents/tst_salemainwindow guidePictures

mkdir -p docs/images
for picture in main-window sale; do
    taken="$shots/${picture}_1366x768.png"
    if [ ! -s "$taken" ]; then
        echo "no picture $taken" >&2
        exit 1
    fi
    cp "$taken" "docs/images/$picture.png"
    echo "docs/images/$picture.png"
done
