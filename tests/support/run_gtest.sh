#!/usr/bin/env bash
# Runs a GoogleTest program for CTest, so that a skip is counted as one and hides nothing: the
# status that CTest counts as skipped (77) only when the program passed, no sanitizer report
# stands in its output (QUENDAL_SANITIZER_REPORT, when CTest sets it) and a case skipped; then
# the skipped cases are named on the last line. Otherwise the program's own status, or 1 when a
# sanitizer reported. The listing of the cases (--gtest_list_tests) runs as it is.
#
# The pattern by which gtest_discover_tests has CTest count a case as skipped, "[  SKIPPED ]",
# wins over a failure, and CTest cannot drop it: the output passed on writes "[  Skipped ]".
# Usage: run_gtest.sh PROGRAM ARGUMENT...
set -u

for argument in "$@"; do
    [ "$argument" = --gtest_list_tests ] && exec "$@"
done

output=$(mktemp) || exit 1
trap 'rm -f "$output"' EXIT
"$@" 2>&1 | tee "$output" | sed -u 's/^\[  SKIPPED \]/[  Skipped ]/'
status=${PIPESTATUS[0]}

if [ -n "${QUENDAL_SANITIZER_REPORT:-}" ] && grep -qE "$QUENDAL_SANITIZER_REPORT" "$output"; then
    echo "$(basename "$1"): a sanitizer reported (status $status)" >&2
    exit 1
fi
[ "$status" -eq 0 ] || exit "$status"
# GoogleTest's closing list: "[  SKIPPED ] Suite.Case" a line, after "[  SKIPPED ] N test(s), listed below:".
skipped=$(sed -n 's/^\[  SKIPPED \] \([^ ]*\.[^ ]*\)$/\1/p' "$output" | sort -u | tr '\n' ' ')
if [ -n "$skipped" ]; then
    # GoogleTest writes the reason on the line after "FILE:LINE: Skipped".
    why=$(grep -A1 -E ': Skipped$' "$output" | grep -vE ': Skipped$|^--$' | sort -u | tr '\n' ';')
    echo "SKIPPED: ${skipped% } (${why%;})"
    exit 77
fi
exit 0
