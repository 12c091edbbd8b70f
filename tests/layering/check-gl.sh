#!/usr/bin/env bash
# Only the render module talks to OpenGL ES and EGL: no C++ file outside
# src/engine/render/ includes their headers or calls a function gl2.h declares or an
# egl function. Everything else draws through the renderer. Prints the offending lines
# and fails on any.
set -u
root=${1:?repository folder}
header=${2:?path of GLES2/gl2.h}
[ -r "$header" ] || { echo "gl-module: cannot read $header"; exit 2; }
cd "$root" || exit 2
names=$(grep -o -E 'GL_APIENTRY +gl[A-Za-z0-9_]+' "$header" | awk '{print $2}' | sort -u | paste -sd'|')
[ -n "$names" ] || { echo "gl-module: no GL functions found in $header"; exit 2; }
files=()
for d in src tools tests bench fuzz; do
  [ -d "$d" ] && while IFS= read -r f; do files+=("$f"); done < <(
    find "$d" \( -path src/engine/render -o -path tests/layering/data \) -prune -o \
      -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) -print)
done
[ ${#files[@]} -eq 0 ] && { echo "gl-module: no files to check"; exit 2; }
bad=$(grep -H -n -E "#include *[<\"](GLES[0-9]?|EGL|KHR)/|(^|[^A-Za-z0-9_])(${names}|egl[A-Z][A-Za-z0-9_]*) *\(" "${files[@]}")
if [ -n "$bad" ]; then
  echo "gl-module: code outside src/engine/render calls GL or includes its headers:"
  echo "$bad"
  exit 1
fi
echo "gl-module: ${#files[@]} files outside src/engine/render draw through the renderer"
