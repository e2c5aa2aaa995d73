#!/usr/bin/env bash
# Dependencies run one way, by rank: core includes only core; platform only core and platform;
# the shell's wiring (src/shell) is included only by main.cpp and the shell's own units. Prints
# every include that breaks a rule and fails when there is one.
set -u
src=${1:?usage: check-layering.sh <src folder>}
cd "$src" || exit 2
bad=0
report() { echo "$1: includes $2 ($3)"; bad=1; }

while IFS=: read -r file _ include; do
  target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$include")
  case "$file" in
    core/*)
      [[ $target == core/* ]] || report "$file" "$target" "core includes only core" ;;
    platform/*)
      [[ $target == core/* || $target == platform/* ]] || report "$file" "$target" "platform includes only core and platform" ;;
  esac
  case "$target" in
    shell/*)
      case "$file" in
        main.cpp|shell/*) ;;
        *) report "$file" "$target" "only main.cpp wires the shell" ;;
      esac ;;
  esac
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include "' .  | sed 's#^\./##')

[ $bad -eq 0 ] && echo "layering: every include follows the ranks"
exit $bad
