#!/usr/bin/env bash
# The logic library's dynamic symbols: its public version node (SUDOKUCORE_0) holds
# exactly the functions the header declares, and every other export is a C++ symbol of
# the private node (SUDOKUCORE_PRIVATE) that libsudokucore is built on. Prints what
# differs; non-zero when anything does.
#   check-logic-exports.sh LIBRARY HEADER       (NM: the nm that reads LIBRARY's processor)
set -euo pipefail
lib=$1
header=$2
symbols=$("${NM:-nm}" -D --defined-only "$lib" | awk 'NF >= 3 { print $3 }')
public=$(grep '@@\?SUDOKUCORE_0$' <<<"$symbols" | sed 's/@.*//' | sort -u || true)
# The C API of the header: "sudoku_name(" at the start of a declaration, up to the part of
# libsudokucore alone at its end (the entries that draw, and the two host functions).
declared=$(sed '/---- libsudokucore only/q' "$header" | grep -oE '^[a-z0-9_ ]+[ *]+sudoku_[a-z0-9_]+\(' |
           grep -oE 'sudoku_[a-z0-9_]+' | sort -u)
status=0
extra=$(comm -23 <(echo "$public") <(echo "$declared"))
missing=$(comm -13 <(echo "$public") <(echo "$declared"))
if [ -n "$extra" ]; then echo "public but not declared in the header:"; echo "$extra"; status=1; fi
if [ -n "$missing" ]; then echo "declared in the header but not exported:"; echo "$missing"; status=1; fi
# Nothing outside the two nodes, and no C API name in the private one.
stray=$(grep -v -e '@@\?SUDOKUCORE_0$' -e '@@\?SUDOKUCORE_PRIVATE$' <<<"$symbols" | grep -v '^SUDOKUCORE_' || true)
if [ -n "$stray" ]; then echo "exported outside the version nodes:"; echo "$stray" | head -20; status=1; fi
plain=$(grep '@@\?SUDOKUCORE_PRIVATE$' <<<"$symbols" | grep '^sudoku_' | head -20 || true)
if [ -n "$plain" ]; then echo "C API names in the private node:"; echo "$plain"; status=1; fi
[ $status = 0 ] && echo "exports: $(echo "$public" | wc -l) C API functions, as the header declares, and $(grep -c SUDOKUCORE_PRIVATE <<<"$symbols") private C++ symbols"
exit $status
