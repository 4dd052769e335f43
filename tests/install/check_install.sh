#!/usr/bin/env bash
# Checks what a user gets beside the tests: the programs build without the test libraries and
# without pugixml, make install puts every file in its place (programs, data files, manual pages
# that name each other), the installed programs find the installed data files from an empty
# folder, make uninstall removes them, and the Debian package holds the same files and passes
# lintian (when it is installed). Run from anywhere; it builds in folders of its own and leaves
# build/default as it was.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source_dir"
jobs=${JOBS:-4}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "check_install: $*" >&2; exit 1; }

echo "== the programs without the test libraries and without pugixml"
mkdir "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' > "$scratch/bin/pkg-config"
chmod +x "$scratch/bin/pkg-config"
PATH="$scratch/bin:$PATH" cmake -S . -B "$scratch/no-tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_pugixml=ON \
  -DPKG_CONFIG_EXECUTABLE="$scratch/bin/pkg-config" \
  > "$scratch/no-tests.log" || { cat "$scratch/no-tests.log"; fail "configure failed"; }
grep -q 'Tests not built' "$scratch/no-tests.log" || fail "configure did not say the tests are left out"
grep -q 'dorb-results not built: .*libpugixml-dev' "$scratch/no-tests.log" \
  || fail "configure did not say dorb-results is left out and which package brings it"
cmake --build "$scratch/no-tests" -j "$jobs" > "$scratch/no-tests-build.log" \
  || { tail -30 "$scratch/no-tests-build.log"; fail "build failed"; }
"$scratch/no-tests/dorb" --version

echo "== make install DESTDIR=..."
build="$scratch/build"
stage="$scratch/stage"
prefix=/usr/local
make --no-print-directory install BUILD_DIR="$build" DESTDIR="$stage" PREFIX="$prefix" JOBS="$jobs" \
  > "$scratch/install.log" \
  || { cat "$scratch/install.log"; fail "make install failed"; }
root="$stage$prefix"
programs=()
for program in dorb dorb-predict dorb-import dorb-results dorb-backtest; do
  [ -x "$build/$program" ] && programs+=("$program")
done
expected=(share/dorb/DORB.trk share/dorb/DORB.hlp)
for program in "${programs[@]}"; do
  expected+=("bin/$program" "share/man/man1/$program.1.gz")
done
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "not installed: $prefix/$file"
done
for program in "${programs[@]}"; do
  [ -x "$root/bin/$program" ] || fail "not executable: $prefix/bin/$program"
  page="$root/share/man/man1/$program.1.gz"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$program.1: $warnings"
  rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  grep -q '^EXIT STATUS' <<< "$rendered" || fail "$program.1 does not render"
  see_also=$(sed -n '/^SEE ALSO/,$p' <<< "$rendered")
  for other in "${programs[@]}"; do
    [ "$other" = "$program" ] || grep -qF "$other(1)" <<< "$see_also" \
      || fail "$program.1 does not name $other in SEE ALSO"
  done
done
(cd "$root" && find . -type f | sed 's|^\./||' | sort) > "$scratch/installed.txt"
echo "installed: $(tr '\n' ' ' < "$scratch/installed.txt")"

echo "== the installed programs find the installed data files"
empty="$scratch/empty"
mkdir "$empty"
cp fuzz/seeds/race_file/AQU34134.01 "$empty/"
(cd "$empty" && "$root/bin/dorb-predict" AQU34134.01 > predicted.txt) \
  || fail "installed dorb-predict failed in an empty folder"
grep -q 'Aqueduct' "$empty/predicted.txt" || fail "installed dorb-predict did not read the track names"
# Without a terminal dorb does not get far; what matters is that it gets past its data files.
dorb_out=$(cd "$empty" && timeout 5 "$root/bin/dorb" < /dev/null 2>&1 || true)
case "$dorb_out" in *"Error opening"*) fail "installed dorb did not find its data files: $dorb_out";; esac
rm "$empty"/*
# Moved elsewhere, the installation still finds its own files; without them the message says where.
mv "$root" "$scratch/moved"
(cd "$empty" && cp "$source_dir/fuzz/seeds/race_file/AQU34134.01" . \
  && "$scratch/moved/bin/dorb-predict" AQU34134.01 > /dev/null) || fail "a moved installation lost its data files"
rm "$scratch/moved/share/dorb/DORB.trk"
message=$(cd "$empty" && "$scratch/moved/bin/dorb-predict" AQU34134.01 2>&1 >/dev/null || true)
case "$message" in *"$empty"*"$scratch/moved/share/dorb"*) ;; *) fail "message without both places: $message";; esac
mv "$scratch/moved" "$root"
cp data/DORB.trk "$root/share/dorb/"

echo "== make uninstall"
make --no-print-directory uninstall BUILD_DIR="$build" DESTDIR="$stage" > "$scratch/uninstall.log" || { cat "$scratch/uninstall.log"; fail "make uninstall failed"; }
left=$(find "$stage" -type f)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -d "$root/share/dorb" ] || fail "share/dorb left after uninstall"

echo "== make package"
make --no-print-directory package BUILD_DIR="$build" JOBS="$jobs" > "$scratch/package.log" \
  || { cat "$scratch/package.log"; fail "make package failed"; }
deb=$(ls "$build"/package/*.deb)
dpkg-deb -f "$deb" Package Version Depends
# The package holds what make install writes and the files Debian asks of every package.
debian_only=(share/doc/dorb/changelog.gz share/doc/dorb/copyright share/lintian/overrides/dorb)
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./usr/||' | sort > "$scratch/packaged.txt"
(cat "$scratch/installed.txt"; printf '%s\n' "${debian_only[@]}") | sort \
  | diff - "$scratch/packaged.txt" || fail "the package and make install differ"
if command -v lintian > /dev/null; then
  lintian --fail-on error,warning "$deb" || fail "lintian found faults in the package"
else
  echo "lintian is not installed: the package is not checked against Debian's rules"
fi
echo "check_install: all checks passed"
