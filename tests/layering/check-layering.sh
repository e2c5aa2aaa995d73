#!/usr/bin/env bash
# Dependencies run one way, by rank: core includes only core; platform only core and platform;
# the design kit only core, platform and kit; dictation includes nothing of delivery, and delivery
# nothing of the walkthrough (onboarding);
# the shell's wiring (src/shell) is included only by main.cpp and the shell's own units; features
# navigate through window/Navigator.h, and only the main window's own folder and the shell include
# its model or its view (window/MainWindowModel.h, window/MainView.h); and only
# the shell (src/shell, main.cpp) reaches another folder's shared instance (`X::shared()`,
# `Shared<X>::...`), the toolkit's own instances aside. Prints every break of a rule and fails
# when there is one.
# The ground ranks are also the linker's: core, platform, service and the kit are libraries of
# their own, each linking only those below it (src/CMakeLists.txt, vq_rank_*), so a call upward
# does not link. This test keeps what the linker cannot see: the includes (a header's inline code,
# a type, a constant) and the rules above the ground.
set -u
src=${1:?usage: check-layering.sh <src folder>}
cd "$src" || exit 2
bad=0
report() { echo "$1: $2 ($3)"; bad=1; }

while IFS=: read -r file _ include; do
  [[ $include =~ \"([^\"]+)\" ]] && target=${BASH_REMATCH[1]}
  # A unit's own generated meta-object code (moc of a class declared in the .cpp) is no dependency.
  [[ $target == "$(basename "$file" .cpp).moc" ]] && continue
  case "$file" in
    core/*)
      [[ $target == core/* ]] || report "$file" "includes $target" "core includes only core" ;;
    platform/*)
      [[ $target == core/* || $target == platform/* ]] ||
        report "$file" "includes $target" "platform includes only core and platform" ;;
    kit/*)
      [[ $target == core/* || $target == platform/* || $target == kit/* ]] ||
        report "$file" "includes $target" "the kit includes only core, platform and kit" ;;
  esac
  # Delivery takes the session's takes and declares what it needs of the walkthrough's practice
  # road; neither the session nor delivery reaches back.
  case "$file" in
    dictation/*)
      [[ $target == delivery/* ]] && report "$file" "includes $target" "dictation ranks below delivery" ;;
    delivery/*)
      [[ $target == onboarding/* ]] && report "$file" "includes $target" "delivery does not know the walkthrough" ;;
  esac
  case "$target" in
    shell/*)
      case "$file" in
        main.cpp|shell/*) ;;
        *) report "$file" "includes $target" "only main.cpp wires the shell" ;;
      esac ;;
    window/MainWindowModel.h|window/MainView.h)
      case "$file" in
        main.cpp|shell/*|window/*) ;;
        *) report "$file" "includes $target" "features navigate through window/Navigator.h" ;;
      esac ;;
  esac
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include "' .  | sed 's#^\./##')

# The toolkit's own instances, which wire nothing, may be used anywhere: the clock, the
# preferences store, the log, the texts, the built-in font and its metrics.
anywhere=" Clock Defaults SystemLog Texts SystemFont TextMeasure "
# Uses of another folder's instance outside the shell, each with its reason.
declare -A allowed=(
  # Our own synthetic keys are told from the person's by the window the key injector opens; the
  # tap's thread reads it as each event arrives, and the events carry no mark of their own.
  ["hotkeys/EventTapCore.cpp InjectionWindow"]=1
)

# The folder of each shared instance: where its accessor is defined.
declare -A home
while read -r file type; do
  home[$type]=${file%%/*}
done < <(grep -rEo --include='*.cpp' '\b([A-Z][A-Za-z0-9]*)\s*[&*]\s*\1::shared\(\)' . |
         sed -E 's#^\./([^:]+):([A-Za-z0-9]+).*#\1 \2#')

use='([A-Z][A-Za-z0-9]*)::shared\(\)|Shared<([A-Z][A-Za-z0-9]*)>::'
while IFS=: read -r file _ text; do
  case "$file" in main.cpp|shell/*) continue ;; esac
  code=${text%%//*}
  while [[ $code =~ $use ]]; do
    code=${code#*"${BASH_REMATCH[0]}"}
    type=${BASH_REMATCH[1]:-${BASH_REMATCH[2]}}
    owner=${home[$type]:-}
    [[ -z $owner || $owner == "${file%%/*}" || $anywhere == *" $type "* ]] && continue
    [[ -n ${allowed["$file $type"]:-} ]] && continue
    report "$file" "uses the shared $type" "only the shell reaches another folder's instance"
  done
done < <(grep -rnE --include='*.h' --include='*.cpp' "$use" . | sed 's#^\./##')

[ $bad -eq 0 ] && echo "layering: every include and shared instance follows the ranks"
exit $bad
