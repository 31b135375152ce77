#!/usr/bin/env bash
# The fault tests, slow ones included, against programs built with allocation-failure
# injection: once plainly (build-fault/) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-fault-sanitize/), where the address-space limits are left out.
set -euo pipefail
cd "$(dirname "$0")/../.."

jobs=$(nproc 2>/dev/null || echo 2)
options="-DVEK_FAULT_INJECTION=ON -DVEK_SLOW_TESTS=ON"

echo "== fault tests, programs with allocation-failure injection"
cmake -S . -B build-fault $options
cmake --build build-fault -j "$jobs"
ctest --test-dir build-fault --output-on-failure -j "$jobs" -L 'fault|slow'

echo "== fault tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-fault-sanitize $options -DVEK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-fault-sanitize -j "$jobs"
ctest --test-dir build-fault-sanitize --output-on-failure -j "$jobs" -L 'fault|slow'
