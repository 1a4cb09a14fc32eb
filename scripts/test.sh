#!/usr/bin/env bash
# Builds Hushtray twice (warnings as errors; then with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs the whole test suite in both trees.
# Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages "${HUSHTRAY_BUILD_PACKAGES[@]}" "${HUSHTRAY_TEST_PACKAGES[@]}"
jobs=$(hushtray_jobs)

echo "==> Building the sanitizer tree (build/asan)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHUSHTRAY_WERROR=ON \
    -DHUSHTRAY_SANITIZE=ON -DHUSHTRAY_BUILD_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"

# The suite packs the Debian package from this tree: it is laid out for /usr
# as the package is, so that the folders the manual pages name are right.
echo "==> Building the test tree (build/test)"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHUSHTRAY_WERROR=ON \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build/test -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# clang-tidy takes more processor time than any other test (some 18 minutes
# on two cores), while the end-to-end tests mostly wait on the programs they
# drive. It runs beside both suites at the lowest priority, taking the time
# they leave, with the settings of the lint_tidy test, which the test tree's
# run leaves out; its verdict is waited for at the end.
echo "==> Starting clang-tidy over build/test beside the tests (build/test/lint_tidy.log)"
setsid nice -n 19 env JOBS="$jobs" WITHOUT_ANALYZER=1 FOLDERS="src tools" \
    bash scripts/tidy.sh build/test >build/test/lint_tidy.log 2>&1 &
tidy_pid=$!
trap 'kill -- -"$tidy_pid" 2>/dev/null || true' EXIT

echo "==> Running the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
(cd build/asan && ctest --output-on-failure -j "$jobs")

echo "==> Running the tests"
(cd build/test && ctest --output-on-failure -j "$jobs" -E '^lint_tidy$')

echo "==> Waiting for clang-tidy"
if ! wait "$tidy_pid"; then
    cat build/test/lint_tidy.log
    echo "==> clang-tidy failed (see above)"
    exit 1
fi
trap - EXIT
tail -n 1 build/test/lint_tidy.log
