#!/usr/bin/env bash
# Model, format, solver and import code may include only the engine's base services and
# never the application layer above it, so it builds and runs without a GL context, a
# JavaVM or an open puzzle (what it needs from above comes through VxGenModelContext).
# Prints the offending lines and fails on any.
set -u
src=${1:?source folder}
cd "$src" || exit 2
dirs=(generic/format generic/model sudoku/model sudoku/solver sudoku/exact sudoku/import sudoku/generate)
files=()
for d in "${dirs[@]}"; do
  [ -d "$d" ] && while IFS= read -r f; do files+=("$f"); done < <(find "$d" -name '*.h' -o -name '*.cpp')
done
# The Sudoku format records and vocabulary sit at the family's top level.
[ -d sudoku ] && while IFS= read -r f; do files+=("$f"); done < <(
  find sudoku -maxdepth 1 \( -name 'VxSudFormat*' -o -name 'VxSudConstants*' \))
[ ${#files[@]} -eq 0 ] && { echo "layering: no files to check"; exit 2; }
bad=$(grep -H -n -E '#include *[<"](engine/|GLES2/|EGL/|jni\.h|generic/app/|generic/gui/|sudoku/app/|sudoku/gui/)' \
      "${files[@]}" | grep -v -E '#include *[<"]engine/base/')
if [ -n "$bad" ]; then
  echo "layering: model, format and solver code includes engine, application, view or JNI headers:"
  echo "$bad"
  exit 1
fi
echo "layering: ${#files[@]} files include only engine/base and their own layers"
