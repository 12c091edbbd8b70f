#!/usr/bin/env bash
# The core as another project uses it. One step per call:
#   check-package.sh install      BUILD PREFIX   cmake --install BUILD, moved to PREFIX; check what lands
#   check-package.sh find-package PREFIX WORK    a CMake consumer of the installed package
#   check-package.sh pkg-config   PREFIX WORK    a consumer compiled with pkg-config's flags
#   check-package.sh capi         PREFIX WORK    the C API's C program through sudokucore-logic.pc
#   check-package.sh subdirectory SOURCE WORK    a CMake consumer that adds SOURCE as a subdirectory
#   check-package.sh project-paths SOURCE        SOURCE's CMake files use no top-level-only paths
#   check-package.sh desktop      PREFIX WORK    the installed window application starts from its launcher
# The environment gives the build's settings: PACKAGE_GENERATOR, PACKAGE_MAKE_PROGRAM,
# PACKAGE_CC, PACKAGE_CXX, PACKAGE_FLAGS (compile and link flags of a consumer),
# PACKAGE_CORE_ARGS (cache settings of a nested core build), PACKAGE_LIBDIR,
# PACKAGE_VERSION, PACKAGE_SOURCE (the core's checkout), PACKAGE_BUILD_CLI and
# PACKAGE_BUILD_RESOURCES (the build tree's CLI and resource folder).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
step=$1

fail() { echo "FAIL: $*" >&2; exit 1; }

# The consumer project's settings: the build's generator, compilers and flags.
set_cmake_args() {
  cmake_args=(-G "$PACKAGE_GENERATOR" -DCMAKE_MAKE_PROGRAM="$PACKAGE_MAKE_PROGRAM"
              -DCMAKE_C_COMPILER="$PACKAGE_CC" -DCMAKE_CXX_COMPILER="$PACKAGE_CXX"
              -DCMAKE_C_FLAGS="$PACKAGE_FLAGS" -DCMAKE_CXX_FLAGS="$PACKAGE_FLAGS"
              -DCMAKE_EXE_LINKER_FLAGS="$PACKAGE_FLAGS")
}

# The consumer's output ($1) must name the library it loaded from below $2; sets loaded.
expect_loaded_from() {
  local out=$1 below=$2
  echo "$out"
  loaded=$(sed -n 's/^loaded //p' <<<"$out")
  [ -n "$loaded" ] || fail "the consumer did not report its library"
  case $(realpath "$loaded") in
    "$(realpath "$below")"/*) ;;
    *) fail "the consumer loaded $loaded, not the library below $below" ;;
  esac
  grep -qx 'getMaxBottomInset 0' <<<"$out" || fail "getMaxBottomInset did not answer 0 before any host call"
}

# The first data directory of a library folder's volume.xml.
first_puzzle() { grep -m1 -o 'directory="[^"]*"' "$1/volume.xml" | cut -d'"' -f2; }

case $step in
install)
  build=$2 prefix=$3
  # Staged with DESTDIR under another prefix and moved: the package must work where it
  # lands, as a packager's or a relocated install does.
  rm -rf "$prefix" "$prefix.stage"
  DESTDIR=$prefix.stage cmake --install "$build" --prefix /opt/sudokucore >/dev/null
  mv "$prefix.stage/opt/sudokucore" "$prefix"
  rm -rf "$prefix.stage"
  lib=$prefix/$PACKAGE_LIBDIR
  for f in "$lib/libsudokucore.so" "$lib/libsudokucore-logic.so" "$prefix/include/sudokucore/sudokucore.h" \
           "$prefix/bin/sudoku" "$prefix/share/man/man1/sudoku.1" \
           "$lib/cmake/SudokuCore/SudokuCoreConfig.cmake" "$lib/cmake/SudokuCore/SudokuCoreConfigVersion.cmake" \
           "$lib/cmake/SudokuCore/SudokuCoreTargets.cmake" "$lib/pkgconfig/sudokucore.pc" \
           "$lib/pkgconfig/sudokucore-logic.pc" \
           "$prefix/share/sudoku/strings/en.strings" "$prefix/share/sudoku/puzzles/volume.xml" \
           "$prefix/bin/sudoku-desktop" "$prefix/share/java/sudoku-desktop.jar" \
           "$prefix/share/applications/sudoku-desktop.desktop" \
           "$prefix/share/icons/hicolor/scalable/apps/sudoku-desktop.svg"; do
    [ -f "$f" ] || fail "not installed: ${f#"$prefix"/}"
  done
  # The resource folder holds what the build rendered, file for file.
  (cd "$PACKAGE_BUILD_RESOURCES" && find . -type f | sort) >"$prefix.built"
  (cd "$prefix/share/sudoku" && find . -path ./puzzles -prune -o -type f -print | sort) >"$prefix.installed"
  diff "$prefix.built" "$prefix.installed" || fail "the installed resource folder differs from the build's"
  grep -q '\./drawable/.*\.png$' "$prefix.installed" || fail "no drawables installed"
  # Every data directory the volume lists, with its puzzle; not the sources they come from.
  while read -r dir; do
    [ -f "$prefix/share/sudoku/puzzles/$dir/caf.xml" ] || fail "puzzle $dir not installed"
  done < <(grep -o 'directory="[^"]*"' "$prefix/share/sudoku/puzzles/volume.xml" | cut -d'"' -f2)
  [ ! -e "$prefix/share/sudoku/puzzles/sources" ] || fail "the puzzle sources were installed"
  # The libraries are versioned: the file, its SONAME link and the development link.
  for name in libsudokucore libsudokucore-logic; do
    [ -f "$lib/$name.so.$PACKAGE_VERSION" ] || fail "not installed: $name.so.$PACKAGE_VERSION"
    soname=$(readelf -d "$lib/$name.so.$PACKAGE_VERSION" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
    [ "$soname" = "$name.so.${PACKAGE_VERSION%.*}" ] || fail "$name has SONAME '$soname'"
    [ -L "$lib/$soname" ] && [ -L "$lib/$name.so" ] || fail "$name's links are missing"
  done
  # Only the product: no test, benchmark or tool program, no layer archive, no inner header.
  extra=$(cd "$prefix" && find . -type f ! -path './share/sudoku/*' ! -path "./$PACKAGE_LIBDIR/cmake/SudokuCore/*" |
          grep -vx -e "./$PACKAGE_LIBDIR/libsudokucore.so.$PACKAGE_VERSION" \
                   -e "./$PACKAGE_LIBDIR/libsudokucore-logic.so.$PACKAGE_VERSION" -e ./include/sudokucore/sudokucore.h \
                   -e ./bin/sudoku -e "./$PACKAGE_LIBDIR/pkgconfig/sudokucore.pc" \
                   -e "./$PACKAGE_LIBDIR/pkgconfig/sudokucore-logic.pc" -e ./share/man/man1/sudoku.1 \
                   -e ./bin/sudoku-desktop -e ./share/java/sudoku-desktop.jar \
                   -e ./share/applications/sudoku-desktop.desktop \
                   -e ./share/icons/hicolor/scalable/apps/sudoku-desktop.svg || true)
  [ -z "$extra" ] || fail "installed beyond the product: $extra"
  # Nothing installed points back into the build or the source tree, nor holds its prefix.
  [ -x "$prefix/bin/sudoku-desktop" ] || fail "the launcher is not executable"
  ! grep -qF -e "$build" -e "$PACKAGE_SOURCE" -e /opt/sudokucore "$prefix/bin/sudoku-desktop" ||
    fail "the launcher names the build or source tree, or the prefix it was installed for"
  for f in "$lib/libsudokucore.so" "$lib/libsudokucore-logic.so" "$prefix/bin/sudoku"; do
    ! readelf -d "$f" | grep -E 'RPATH|RUNPATH' | grep -qF "$build" || fail "$f keeps the build's run path"
  done
  # The CLI is a program on the installed shared libraries (not a copy of their code),
  # found from where it landed, and answers from there.
  minor=${PACKAGE_VERSION%.*}
  needed=$(readelf -d "$prefix/bin/sudoku" | sed -n 's/.*NEEDED.*\[\(libsudokucore[^]]*\)\]/\1/p' | sort | tr '\n' ' ')
  [ "$needed" = "libsudokucore-logic.so.$minor libsudokucore.so.$minor " ] ||
    fail "the installed CLI needs '$needed', not the two shared libraries"
  while read -r name path; do
    case $(realpath "$path") in
      "$(realpath "$lib")"/*) ;;
      *) fail "the installed CLI loads $name from $path, not from the prefix" ;;
    esac
  done < <(env -u LD_LIBRARY_PATH ldd "$prefix/bin/sudoku" | awk '/libsudokucore/ { print $1, $3 }')
  puzzle=$prefix/share/sudoku/puzzles/$(first_puzzle "$prefix/share/sudoku/puzzles")
  out=$(env -u SUDOKU_RESOURCE_DIR -u LD_LIBRARY_PATH "$prefix/bin/sudoku" hint "$puzzle" --level 1) ||
    fail "the installed CLI gave no hint: $out"
  echo "installed CLI: $out"
  if grep -rlF -e "$build" -e "$PACKAGE_SOURCE" -e /opt/sudokucore "$lib/cmake" "$lib/pkgconfig"; then
    fail "the package files name the build or source tree, or the prefix they were installed for"
  fi
  echo "installed: $(cd "$prefix" && find . -type f | wc -l) files"
  ;;
desktop)
  prefix=$2 work=$3
  rm -rf "$work"
  mkdir -p "$work"
  entry=$prefix/share/applications/sudoku-desktop.desktop
  grep -qx 'Exec=sudoku-desktop' "$entry" || fail "the desktop entry does not start sudoku-desktop"
  grep -qx 'Icon=sudoku-desktop' "$entry" || fail "the desktop entry names another icon"
  grep -qx 'Type=Application' "$entry" || fail "the desktop entry is no application"
  # Started through a link elsewhere, as a menu or a PATH entry does: it finds its prefix.
  ln -s "$prefix/bin/sudoku-desktop" "$work/sudoku-desktop"
  printf 'tap 100 100\nstate\n' >"$work/script.txt"
  out=$(env -u SUDOKU_RESOURCE_DIR SUDOKU_DATA_DIR="$work/data" "$work/sudoku-desktop" --headless \
        --script "$work/script.txt" --screenshot "$work/opening.png" 2>&1) || { echo "$out"; fail "the launcher failed"; }
  echo "$out"
  grep -q '^state open=true ' <<<"$out" || fail "the installed window application opened no puzzle"
  [ -s "$work/opening.png" ] || fail "no screenshot"
  # The first bundled puzzle, installed from the prefix's volume into the data directory.
  first=$(first_puzzle "$prefix/share/sudoku/puzzles")
  [ -f "$work/data/Sudoku/puzzles/$first/caf.xml" ] ||
    fail "the bundled puzzles were not installed for the player"
  ;;
find-package)
  prefix=$2 work=$3
  rm -rf "$work"
  set_cmake_args
  cmake -S "$here/consumer" -B "$work" "${cmake_args[@]}" -DCMAKE_PREFIX_PATH="$prefix" \
        -DSUDOKUCORE_VERSION="$PACKAGE_VERSION" >"$work.log" 2>&1 || { cat "$work.log"; fail "configure"; }
  cmake --build "$work" >>"$work.log" 2>&1 || { cat "$work.log"; fail "build"; }
  expect_loaded_from "$("$work/consumer")" "$prefix"
  # shellcheck disable=SC1091
  source "$work/package.env"
  case $cli in "$prefix"/*) ;; *) fail "SudokuCore::sudoku is $cli, not the installed program" ;; esac
  [ -f "$resources/strings/en.strings" ] || fail "SudokuCore_RESOURCE_DIR $resources holds no strings"
  # The installed CLI finds the installed resources by itself: its hint reads as the
  # build's CLI with the build's resource folder.
  puzzle=$work/puzzle
  cp -r "$puzzles/$(first_puzzle "$puzzles")" "$puzzle"
  want=$(SUDOKU_RESOURCE_DIR=$PACKAGE_BUILD_RESOURCES "$PACKAGE_BUILD_CLI" hint "$puzzle")
  got=$(env -u SUDOKU_RESOURCE_DIR "$cli" hint "$puzzle")
  echo "installed sudoku hint: $got"
  [ "$got" = "$want" ] || fail "the installed CLI's hint differs from the build's: $want"
  ;;
pkg-config)
  prefix=$2 work=$3
  rm -rf "$work"
  mkdir -p "$work"
  export PKG_CONFIG_PATH=$prefix/$PACKAGE_LIBDIR/pkgconfig
  version=$(pkg-config --modversion sudokucore)
  [ "$version" = "$PACKAGE_VERSION" ] || fail "pkg-config says version $version"
  resources=$(pkg-config --variable=resourcedir sudokucore)
  [ -f "$resources/strings/en.strings" ] || fail "resourcedir $resources holds no strings"
  [ -f "$(pkg-config --variable=puzzledir sudokucore)/volume.xml" ] || fail "puzzledir holds no volume.xml"
  read -ra cflags <<<"$(pkg-config --cflags sudokucore)"
  read -ra libs <<<"$(pkg-config --libs sudokucore)"
  read -ra flags <<<"$PACKAGE_FLAGS"
  echo "cflags: ${cflags[*]}  libs: ${libs[*]}"
  # The header serves C as well as C++.
  echo '#include <sudokucore/sudokucore.h>' | "$PACKAGE_CC" "${flags[@]}" "${cflags[@]}" -x c -fsyntax-only - ||
    fail "the header does not compile as C"
  "$PACKAGE_CXX" -std=c++20 "${flags[@]}" "${cflags[@]}" "$here/consumer/main.cpp" -o "$work/consumer" "${libs[@]}" ||
    fail "the consumer does not build with pkg-config's flags"
  expect_loaded_from "$(LD_LIBRARY_PATH=$(pkg-config --variable=libdir sudokucore) "$work/consumer")" "$prefix"
  ;;
capi)
  prefix=$2 work=$3
  rm -rf "$work"
  mkdir -p "$work"
  export PKG_CONFIG_PATH=$prefix/$PACKAGE_LIBDIR/pkgconfig
  version=$(pkg-config --modversion sudokucore-logic)
  [ "$version" = "$PACKAGE_VERSION" ] || fail "pkg-config says version $version"
  read -ra cflags <<<"$(pkg-config --cflags sudokucore-logic)"
  read -ra libs <<<"$(pkg-config --libs sudokucore-logic)"
  read -ra flags <<<"$PACKAGE_FLAGS"
  echo "cflags: ${cflags[*]}  libs: ${libs[*]}"
  # A C99 program, linked on the logic library alone.
  "$PACKAGE_CC" -std=c99 -D_POSIX_C_SOURCE=200809L -Wall -Wextra -pedantic -Werror "${flags[@]}" "${cflags[@]}" \
    "$PACKAGE_SOURCE/tests/capi/capi_tour.c" -o "$work/capi_tour" "${libs[@]}" || fail "the C program does not build"
  needed=$(readelf -d "$work/capi_tour" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p')
  echo "needed: $(echo $needed)"
  grep -qx 'libsudokucore-logic.so.*' <<<"$needed" || fail "the program is not linked on libsudokucore-logic"
  if grep -iE '^lib(sudokucore\.so|EGL|GLESv2|GL|cairo|freetype|png|jvm)' <<<"$needed"; then
    fail "the program needs a view library"
  fi
  logic_needed=$(readelf -d "$prefix/$PACKAGE_LIBDIR/libsudokucore-logic.so" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p')
  if grep -iE '^lib(EGL|GLESv2|GL|cairo|freetype|png|jvm)' <<<"$logic_needed"; then
    fail "the logic library needs a view library"
  fi
  # The installed resources are found beside the library; a copy of an installed puzzle
  # is the data directory the tour plays, saves and locks.
  puzzles=$(pkg-config --variable=puzzledir sudokucore-logic)
  cp -r "$puzzles/$(first_puzzle "$puzzles")" "$work/puzzle"
  (cd "$work" && env -u SUDOKU_RESOURCE_DIR LD_LIBRARY_PATH="$(pkg-config --variable=libdir sudokucore-logic)" \
     ./capi_tour "$work/puzzle") || fail "the C program's tour failed"
  ;;
subdirectory)
  source=$2 work=$3
  # The build folder is kept between runs, so a second run builds only what changed.
  read -ra core_args <<<"$PACKAGE_CORE_ARGS"
  set_cmake_args
  cmake -S "$here/consumer" -B "$work" "${cmake_args[@]}" -DSUDOKUCORE_SOURCE="$source" "${core_args[@]}" \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
        >"$work.log" 2>&1 || { cat "$work.log"; fail "configure"; }
  cmake --build "$work" --target consumer >>"$work.log" 2>&1 || { cat "$work.log"; fail "build"; }
  expect_loaded_from "$("$work/consumer")" "$work"
  # Built inside another project, the library still exports only its entry points.
  "$source/tests/library_surface/check-exports.sh" "$loaded" "$source/tests/library_surface/data/exported-symbols.txt" ||
    fail "the library built through add_subdirectory exports other symbols"
  ;;
project-paths)
  # CMAKE_SOURCE_DIR and CMAKE_BINARY_DIR are another project's folders when the core is
  # its subdirectory; PROJECT_ and CMAKE_CURRENT_ forms hold in both cases.
  source=$2
  found=$(find "$source" \( -path "$source/build*" -o -path "$source/.git" \) -prune -o \
               \( -name CMakeLists.txt -o -name '*.cmake' -o -name '*.cmake.in' \) -print |
          sort | xargs grep -nE 'CMAKE_(SOURCE|BINARY)_DIR' || true)
  [ -z "$found" ] || fail "top-level-only paths (write PROJECT_SOURCE_DIR, PROJECT_BINARY_DIR or a CMAKE_CURRENT_ form):"$'\n'"$found"
  ;;
*)
  fail "unknown step $step"
  ;;
esac
