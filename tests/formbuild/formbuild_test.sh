#!/usr/bin/env bash
# One build after a form's edit compiles what includes the form: a small project built by
# cmake/Halvenor.cmake (project/) is built in a scratch folder, its form's window title is
# changed, and after one build its program must show the new title.
#   formbuild_test.sh <project root> <scratch folder> <CMake generator> <C++ compiler>
set -euo pipefail
root=$1 scratch=$2 generator=$3 compiler=$4
rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$root/tests/formbuild/project" "$scratch/source"
form=$scratch/source/probe/form/probedlg.ui
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$scratch/source" -B "$scratch/build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
  "${launcher[@]}" -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DHALVENOR_ROOT="$root" >/dev/null
cmake --build "$scratch/build" >"$scratch/build-1.log"

mkdir -m 700 "$scratch/runtime"
title() { QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime" "$scratch/build/formtitle"; }
shown=$(title)
if [ "$shown" != "Régi cím" ]; then
  echo "the first build shows \"$shown\", not the form's \"Régi cím\"" >&2
  exit 1
fi

sed -i 's|<string>Régi cím</string>|<string>Új cím</string>|' "$form"
grep -q 'Új cím' "$form"
# A time stamp the build cannot take for the old one, whatever the file system's resolution.
touch -d "@$(($(date +%s) + 2))" "$form"
cmake --build "$scratch/build" >"$scratch/build-2.log"
shown=$(title)
if [ "$shown" != "Új cím" ]; then
  echo "one build after the form's edit shows \"$shown\", not \"Új cím\"; that build printed:" >&2
  cat "$scratch/build-2.log" >&2
  exit 1
fi
echo "one build after the form's edit shows its new title; that build printed:"
cat "$scratch/build-2.log"
