#!/usr/bin/env bash
# The test launcher (run-test.sh, given as $1) against stand-ins for a test
# program: each prints a given output and exit status on its first run and
# a clean pass on any later one, counting its runs. Only a crash of
# LeakSanitizer's tracer after every case passed may earn a second run: each
# of the launcher's exclusions has a case of its own that only it refuses,
# so that none can go without a case failing. A program that writes into
# the home folder it was given fails.
set -u
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Whatever the launcher does with it, a stand-in never writes into the home
# of whoever runs this.
export HOME="$work/home"
mkdir -p "$HOME"

passed=0
failed=0

PASS_LINE='Totals: 3 passed, 0 failed, 0 skipped, 0 blacklisted, 12ms'
FAIL_LINE='Totals: 2 passed, 1 failed, 0 skipped, 0 blacklisted, 12ms'
TRACER='Tracer caught signal 11: addr=0x7f00 pc=0x55aa sp=0x7f10
==4711==LeakSanitizer has encountered a fatal error.
==4711==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1'
PTRACE='==4711==LeakSanitizer has encountered a fatal error.
==4711==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)'
LEAK='==4711==ERROR: LeakSanitizer: detected memory leaks
Direct leak of 40 byte(s) in 1 object(s) allocated from:
SUMMARY: AddressSanitizer: 40 byte(s) leaked in 1 allocation(s).'
UBSAN='tst_x.cpp:12:5: runtime error: signed integer overflow'
# Each of these matches one exclusion only.
# A program of two test objects: the first failed, the second's totals are
# clean.
EARLIER_FAIL='FAIL!  : TestFirst::sums() Compared values are not the same
Totals: 1 passed, 1 failed, 0 skipped, 0 blacklisted, 5ms'
FATAL='QFATAL : TestX::opens() ASSERT: "model" in file tst_x.cpp, line 40'
# An AddressSanitizer report cut short before its summary.
ASAN_HEADER='==4711==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010 at pc 0x55aa bp 0x7ffd sp 0x7ffc
READ of size 4 at 0x602000000010 thread T0'
# An AddressSanitizer report whose header landed in the middle of a line of
# the program's own output.
ASAN_SUMMARY='PASS   : TestX::opens()==4711==ERROR: AddressSanitizer: stack-buffer-overflow on address 0x7ffd
SUMMARY: AddressSanitizer: stack-buffer-overflow tst_x.cpp:12 in TestX::opens()'
# A leak report whose header landed in the middle of a line, cut short
# before its summary.
LEAK_ONLY='PASS   : TestX::cleanupTestCase()==4711==ERROR: LeakSanitizer: detected memory leaks
Direct leak of 40 byte(s) in 1 object(s) allocated from:'

# check <name> <first output> <first status> <expected status> <expected runs> [later status] [file written]
# A file written is a path under the home folder the program is given.
check() {
    local name=$1 output=$2 first=$3 want_status=$4 want_runs=$5 later=${6:-0} written=${7:-}
    local program="$work/program" count="$work/count"
    printf '%s\n' "$output" >"$work/first-output"
    rm -f "$count"
    cat >"$program" <<EOF
#!/usr/bin/env bash
runs=\$(( \$(cat "$count" 2>/dev/null || echo 0) + 1 ))
echo "\$runs" >"$count"
if [ -n "$written" ]; then
    mkdir -p "\$(dirname "\$HOME/$written")"
    echo "[General]" >"\$HOME/$written"
fi
if [ "\$runs" -eq 1 ]; then
    cat "$work/first-output"
    exit $first
fi
if [ "$later" -eq 0 ]; then
    echo "$PASS_LINE"
else
    cat "$work/first-output"
fi
exit $later
EOF
    chmod +x "$program"
    "$launcher" "$program" >"$work/seen" 2>&1
    local status=$? runs
    runs=$(cat "$count")
    if [ "$status" -eq "$want_status" ] && [ "$runs" -eq "$want_runs" ]; then
        echo "PASS   : $name"
        passed=$((passed + 1))
    else
        echo "FAIL!  : $name: status $status after $runs run(s), expected $want_status after $want_runs"
        sed 's/^/    /' "$work/seen"
        failed=$((failed + 1))
    fi
}

check "a passing program runs once" "$PASS_LINE" 0 0 1
check "a failed case is not run again" "$FAIL_LINE" 1 1 1
check "the tracer's crash after a clean pass runs it once more" "$PASS_LINE
$TRACER" 134 0 2
check "the second run decides" "$PASS_LINE
$TRACER" 134 134 2 134
check "the tracer's crash after a failed case is not run again" "$FAIL_LINE
$TRACER" 134 134 1
check "a leak found is not run again" "$PASS_LINE
$LEAK
$TRACER" 134 134 1
check "an undefined behaviour report is not run again" "$UBSAN
$PASS_LINE
$TRACER" 134 134 1
check "another fatal error of the leak check is not run again" "$PASS_LINE
$PTRACE" 134 134 1
check "a crash without QTest's totals is not run again" "$TRACER" 134 134 1
check "a failed case before clean totals is not run again" "$EARLIER_FAIL
$PASS_LINE
$TRACER" 134 134 1
check "a fatal message is not run again" "$FATAL
$PASS_LINE
$TRACER" 134 134 1
check "an AddressSanitizer report without its summary is not run again" "$PASS_LINE
$ASAN_HEADER
$TRACER" 134 134 1
check "an AddressSanitizer summary is not run again" "$ASAN_SUMMARY
$PASS_LINE
$TRACER" 134 134 1
check "a leak report without its summary is not run again" "$PASS_LINE
$LEAK_ONLY
$TRACER" 134 134 1
check "a passing program that wrote into its home fails" "$PASS_LINE" 0 1 1 0 \
    ".config/Unknown Organization/tst_x.conf"
check "a failing program that wrote into its home keeps its status" "$FAIL_LINE" 3 3 1 0 ".cache/x"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
