#!/usr/bin/env bash
# The last lines of a test run: how many tests were skipped, and why each one was. Reads
# the JUnit file that `ctest --output-junit FILE` wrote and ends with the exit status that
# ctest ended with, so that it can close the README's test command:
#   ctest --test-dir build ... --output-junit results.xml; tools/test_summary.sh build/results.xml $?
# A skipped test's reason is the last line of its output that starts with "skipped:"
# (the scripted tests print one), else the line after GoogleTest's "Skipped", else the
# rule by which CTest took it as skipped.
set -u
[ $# -eq 2 ] || { echo "usage: $0 JUNIT_FILE CTEST_STATUS" >&2; exit 2; }
results=$1
status=$2

if [ ! -f "$results" ]; then
  echo "test summary: no results in $results"
  [ "$status" -ne 0 ] || status=1
  exit "$status"
fi

awk '
  function unescape(text) {
    gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text)
    gsub(/&apos;/, "\047", text); gsub(/&amp;/, "\\&", text)
    return text
  }
  function finish() {
    if (name == "" || !skipped) return
    reason = scripted != "" ? scripted : (after_gtest != "" ? after_gtest : rule)
    count++
    lines = lines sprintf("  %s: %s\n", name, unescape(reason))
  }
  /<testcase / {
    finish()
    name = ""; skipped = 0; scripted = ""; after_gtest = ""; rule = ""; gtest_next = 0
    if (match($0, /name="[^"]*"/)) name = unescape(substr($0, RSTART + 6, RLENGTH - 7))
    skipped = index($0, "status=\"notrun\"") > 0
    next
  }
  /<skipped message="/ {
    if (match($0, /message="[^"]*"/)) rule = "skipped by " substr($0, RSTART + 9, RLENGTH - 10)
    next
  }
  {
    line = $0
    sub(/^[ \t]*<system-out>/, "", line)
    sub(/<\/system-out>.*$/, "", line)
    if (gtest_next && after_gtest == "" && line != "") after_gtest = line
    gtest_next = line ~ /: Skipped$/
    if (tolower(line) ~ /^skipped:/) scripted = line
  }
  END {
    finish()
    printf "tests skipped: %d\n%s", count, lines
  }
' "$results"
exit "$status"
