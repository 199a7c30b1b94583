#!/usr/bin/env bash
# Runs one test program for CTest and passes on its output and exit status.
#
# LeakSanitizer looks for leaks when the program exits: it stops the process
# with a helper task (its "tracer") and scans the memory from there. Now and
# then that helper dies of a segmentation fault of its own ("Tracer caught
# signal 11 ... LeakSanitizer has encountered a fatal error"), after every
# case has passed: the leak check then never ran, so nothing was found either
# way. Only in exactly that case is the program run once more, and the second
# run decides. A failed case, a leak found, or any report of AddressSanitizer
# or UndefinedBehaviorSanitizer keeps the first result.
#
# The program is given a home and configuration folders of its own, empty:
# a test keeps everything it writes in its isolated environment (the test
# main of tests/support), so a file left in them means it wrote where it
# would have reached the real home, and the test fails whatever its cases
# said.
set -u

log=$(mktemp)
sandbox=$(mktemp -d)
trap 'rm -rf "$log" "$sandbox"' EXIT
export HOME="$sandbox/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME"

run() {
    "$@" 2>&1 | tee "$log"
    return "${PIPESTATUS[0]}"
}

# True when the run died only of the tracer's crash.
only_the_tracer_crashed() {
    grep -q '^Tracer caught signal' "$log" || return 1
    grep -q 'LeakSanitizer has encountered a fatal error' "$log" || return 1
    # QTest's closing line, every case passed.
    grep -Eq '^Totals: [0-9]+ passed, 0 failed, ' "$log" || return 1
    # Nothing the sanitizers found, nor a failed case, nor a crash of the
    # program itself.
    ! grep -Eq '^(FAIL!|QFATAL|SUMMARY: |==[0-9]+==ERROR: )|runtime error: |detected memory leaks' "$log"
}

run "$@"
status=$?
if [ "$status" -ne 0 ] && only_the_tracer_crashed; then
    echo "run-test: LeakSanitizer's tracer crashed after every case had passed; its leak check did not run."
    echo "run-test: running $(basename "$1") once more for it."
    run "$@"
    status=$?
fi
written=$(cd "$HOME" && find . -mindepth 1 ! -type d | sort)
if [ -n "$written" ]; then
    echo "run-test: $(basename "$1") wrote outside its isolated environment, into the home folder it was given:"
    printf '%s\n' "$written" | sed 's/^/run-test:     /'
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
