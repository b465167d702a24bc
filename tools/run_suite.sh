#!/usr/bin/env bash
# Runs the whole test suite in a build folder, then names every case that skipped, with its
# reason, and runs each skipped desktop or smoke case once more, alone: a skip there says that the
# case's own tools were late on a busy machine, and one that skips again fails the run.
# Usage: run_suite.sh BUILD_FOLDER [CTEST_ARGUMENT...], the arguments choosing the cases
set -u
build=$(cd "$1" && pwd) || exit 2
shift
cd "$build" || exit 2
results="$build/Testing/results.xml"

# The cases that CTest's JUnit file RESULTS counts as not run, a line each: NAME, a tab, and
# the lines of their output that say why they skipped (or CTest's own reason).
skipped_cases() {
    awk '
        function unescape(text) {
            gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text)
            gsub(/&apos;/, "\047", text); gsub(/&amp;/, "\\&", text)
            return text
        }
        /<testcase name="/ {
            name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
            notrun = ($0 ~ /status="notrun"/); why = ""; reason = ""; output = 0
        }
        /<skipped message="/ { reason = $0; sub(/.*<skipped message="/, "", reason); sub(/".*/, "", reason) }
        /<system-out>/ { output = 1 }
        output && /SKIPPED:/ { line = $0; sub(/.*SKIPPED: */, "", line); why = why (why == "" ? "" : "; ") line }
        /<\/system-out>/ { output = 0 }
        /<\/testcase>/ { if (notrun) print unescape(name) "\t" unescape(why == "" ? reason : why) }
    ' "$1"
}

# The whole output of every case, so that a skip's reason, at its end, stays in the results.
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --test-output-size-passed 1048576 \
    --output-junit "$results" "$@"
status=$?
[ -f "$results" ] || { echo "run_suite: CTest wrote no results to $results" >&2; exit 1; }

mapfile -t skipped < <(skipped_cases "$results")
if ((${#skipped[@]} == 0)); then
    echo "run_suite: no case skipped in $build"
    exit $status
fi
echo "run_suite: ${#skipped[@]} case(s) skipped in $build:"
printf '  %s\n' "${skipped[@]/$'\t'/: }"

again="$build/Testing/results-again.xml"
for entry in "${skipped[@]}"; do
    name=${entry%%$'\t'*}
    [[ $name == desktop.* || $name == smoke.* ]] || continue
    echo "run_suite: running $name once more, alone"
    rm -f "$again"
    if ! ctest --output-on-failure --timeout 600 --test-output-size-passed 1048576 --output-junit "$again" \
        -R "^${name//./\\.}\$"; then
        echo "run_suite: $name failed when run again" >&2
        status=1
    elif [ -n "$(skipped_cases "$again")" ]; then
        echo "run_suite: $name skipped again, alone: $(skipped_cases "$again" | cut -f2-)" >&2
        status=1
    else
        echo "run_suite: $name passed when run again"
    fi
done
exit $status
