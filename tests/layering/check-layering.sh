#!/usr/bin/env bash
# Dependencies run one way, by rank: a unit of src/ includes only its own unit and the units ranked
# below it (the table below, from the ground up), except the value headers and the ties to end
# listed after it, each with its reason; the shell's wiring (src/shell) is included only by main.cpp
# and the shell's own units; features navigate through navigation/Navigator.h, and only the main
# window's own folder and the shell include its model or its view (window/MainWindowModel.h,
# window/MainView.h); and only the shell (src/shell, main.cpp) reaches another folder's shared
# instance (`X::shared()`, `Shared<X>::...`), the toolkit's own instances aside. Prints every break
# of a rule and fails when there is one.
# The ranks of the libraries are also the linker's: the ground (core, platform, service, the kit)
# and the feature folders nothing below them calls into (VQ_FEATURE_FOLDERS) are libraries of their
# own, each linking only those below it (src/CMakeLists.txt, vq_rank_*), so a call upward does not
# link. This test keeps what the linker cannot see: the includes (a header's inline code, a type, a
# constant) and the rules among the folders of the top library.
set -u
src=${1:?usage: check-layering.sh <src folder>}
cd "$src" || exit 2
bad=0
report() { echo "$1: $2 ($3)"; bad=1; }

# The ranks, from the ground up. A unit is a folder, a sub-folder or one unit of a folder (its
# header and source, named without the extension); a file belongs to the most particular unit
# that holds it. A unit ranked on its own below its folder is what lower features use of it:
# when the folders become libraries of their own, it goes to the lower one with its code.
ranks=(
  core platform kit service
  app/launch
  navigation
  diagnostics style
  coach/findings dictionary audio
  history hotkeys
  pill coach
  delivery/paste
  transforms dictation delivery onboarding settings pill/panel account update home
  settings/page window app
)
declare -A rank
for i in "${!ranks[@]}"; do
  u=${ranks[$i]}
  rank[$u]=$i
  [[ -d $u || -f $u.h || -f $u.cpp ]] || report "$u" "is ranked" "no such folder or unit"
done

# Value headers any feature may include: plain values (no QObject) with no source file of their own,
# so a lower library that includes one links nothing of the folder above it.
declare -A values=(
)

# Upward includes still to end, each with what ends it: a header any lower feature includes, or
# one file's include of a header.
declare -A ties=(
)

# The unit of a file or an included header, in $unit; empty when no rank holds it.
unit_of() {
  local dir=$1
  unit=${1%.*}
  [[ -n ${rank[$unit]+x} ]] && return
  while [[ $dir == */* ]]; do
    dir=${dir%/*}
    [[ -n ${rank[$dir]+x} ]] && { unit=$dir; return; }
  done
  unit=
}

declare -A used
while IFS=: read -r file _ include; do
  [[ $include =~ \"([^\"]+)\" ]] && target=${BASH_REMATCH[1]}
  # A unit's own generated meta-object code (moc of a class declared in the .cpp) is no dependency.
  [[ $target == "$(basename "$file" .cpp).moc" ]] && continue
  case "$target" in
    shell/*)
      case "$file" in
        main.cpp|shell/*) ;;
        *) report "$file" "includes $target" "only main.cpp wires the shell" ;;
      esac
      continue ;;
    window/MainWindowModel.h|window/MainView.h)
      case "$file" in
        main.cpp|shell/*|window/*) ;;
        *) report "$file" "includes $target" "features navigate through navigation/Navigator.h" ;;
      esac ;;
  esac
  case "$file" in main.cpp|shell/*) continue ;; esac
  [[ $target == */* ]] || continue
  unit_of "$file"; from=$unit
  unit_of "$target"; to=$unit
  [[ -z $from ]] && { report "$file" "has no rank" "every folder of src/ is ranked"; continue; }
  [[ -z $to ]] && { report "$file" "includes $target, which has no rank" "every folder of src/ is ranked"; continue; }
  (( rank[$to] > rank[$from] )) || continue
  # The ground below the features takes no exception.
  case "$from" in
    core|platform|kit|service) report "$file" "includes $target" "$from ranks below $to"; continue ;;
  esac
  if [[ -n ${values[$target]+x} ]]; then used[$target]=1; continue; fi
  if [[ -n ${ties[$target]+x} ]]; then used[$target]=1; continue; fi
  if [[ -n ${ties["$file $target"]+x} ]]; then used["$file $target"]=1; continue; fi
  report "$file" "includes $target" "$from ranks below $to"
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include "' .  | sed 's#^\./##')

# A listed value header stays a value, and every listed entry is still needed.
for header in "${!values[@]}"; do
  if [[ ! -f $header ]]; then
    report "$header" "is listed as a value header" "no such header"
    continue
  fi
  grep -qE '\bQ_OBJECT\b|public QObject\b' "$header" &&
    report "$header" "declares a QObject" "a listed value header holds values only"
  [[ -f ${header%.h}.cpp ]] &&
    report "$header" "has a source file of its own" "a listed value header has no code to link: rank its unit instead"
done
for entry in "${!values[@]}" "${!ties[@]}"; do
  [[ -n ${used[$entry]:-} ]] ||
    report "$entry" "is listed, but no lower unit includes it" "keep the lists to what is needed"
done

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
