#!/usr/bin/env bash
# The code style is mechanical: every tracked C++ source is as clang-format writes it
# (.clang-format at the top). Prints the files that differ and fails when there is one.
# Mend with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -u
top=${1:?usage: check-format.sh <source folder>}
cd "$top" || exit 2
command -v clang-format >/dev/null || { echo "format: clang-format is missing: run tools/install-deps"; exit 2; }
if git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench tools -name '*.cpp' -o -name '*.h')
fi
# One clang-format run for the whole tree (a process per file takes minutes on a loaded machine);
# it names every line that differs, and the files are read off those names.
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
differing=$(printf '%s\0' "${existing[@]}" | xargs -0 -n 200 clang-format --dry-run 2>&1 |
  sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$differing" ]; then
  sed 's/^/format: /; s/$/ differs from clang-format'"'"'s layout/' <<<"$differing"
  exit 1
fi
echo "format: ${#existing[@]} files as clang-format writes them"
