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
bad=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "format: $f differs from clang-format's layout"
    bad=1
  fi
done
[ $bad -eq 0 ] && echo "format: ${#files[@]} files as clang-format writes them"
exit $bad
