#!/usr/bin/env bash
# Compares the dynamic symbols a shared library defines with a list of names (one a line,
# # comments allowed): prints what leaks and what is missing; non-zero when they differ.
#   check-exports.sh LIBRARY EXPECTED
set -euo pipefail
lib=$1
expected=$2
actual=$(nm -D --defined-only "$lib" | awk 'NF >= 3 { print $3 }' | sed 's/@.*//' | sort -u)
wanted=$(grep -v '^[[:space:]]*\(#\|$\)' "$expected" | sort -u)
leaked=$(comm -23 <(echo "$actual") <(echo "$wanted"))
missing=$(comm -13 <(echo "$actual") <(echo "$wanted"))
status=0
if [ -n "$leaked" ]; then
  echo "exported but not documented ($(echo "$leaked" | wc -l)):"
  echo "$leaked" | head -50
  status=1
fi
if [ -n "$missing" ]; then
  echo "documented but not exported:"
  echo "$missing"
  status=1
fi
[ $status = 0 ] && echo "exports: $(echo "$actual" | wc -l) symbols, as documented"
exit $status
