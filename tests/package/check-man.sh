#!/usr/bin/env bash
# The manual page describes the program as it is: a section for every subcommand
# `sudoku --help` lists (and none it lacks), and the version `sudoku --version` prints.
#   check-man.sh SUDOKU MANPAGE
set -euo pipefail
cli=$1
page=$2
listed=$("$cli" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }' | sort)
described=$(grep -oE '^\.BI "[a-z]+ ' "$page" | grep -oE '[a-z]+ $' | tr -d ' ' | sort)
status=0
if [ -z "$listed" ]; then echo "sudoku --help lists no subcommands"; status=1; fi
missing=$(comm -23 <(echo "$listed") <(echo "$described"))
extra=$(comm -13 <(echo "$listed") <(echo "$described"))
if [ -n "$missing" ]; then echo "not in the manual page:"; echo "$missing"; status=1; fi
if [ -n "$extra" ]; then echo "in the manual page but not a subcommand:"; echo "$extra"; status=1; fi
version=$("$cli" --version | awk '{ print $NF }')
grep -q "^\.TH SUDOKU 1 .*\"sudokucore $version\"" "$page" || { echo "the manual page is not of version $version"; status=1; }
[ $status = 0 ] && echo "manual page: $(echo "$listed" | wc -l) subcommands, version $version"
exit $status
