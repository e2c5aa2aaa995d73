#!/usr/bin/env bash
# One way to do each common thing, so a reader learns it once:
# - time: models read the time and start timers through a `Clock&` they are handed (core/Clock.h),
#   never through a function that answers the time or through Qt's and the standard library's own
#   timers and readings; the desktop's facilities (src/platform), the shell and the clock itself
#   are where real time comes in.
# - errors: a call that can fail answers a `Result` (core/Result.h) with the unit's error enum; no
#   error enum has a "none" member that stands for success.
# - JSON: request bodies (the *Api units), the reports sent to the service and the records kept
#   beside them (crash and exception records, a recording's archived record) are built with
#   Json::ObjectWriter (core/Encoding.h), the counterpart of the reader, never member by member
#   on a QJsonObject; a type that is both read and written declares its members once
#   (Json::fields, core/JsonFields.h) instead of a reader and a writer of its own.
# - lists to QML: a list a view repeats is a QAbstractListModel, never a QVariantList property.
# - texts in QML: a plain key is read with qsTrId(), a key with placeholders with Texts.format().
# - logging: a class keeps its Logger as `m_log`.
# - the environment: read and written through Qt's calls (qEnvironmentVariable, qputenv,
#   qunsetenv), which hold one lock; a raw setenv may move the variables' table while another
#   thread (the log's writer, say) reads it. The tests' folder, when given, is held to this too.
# Each rule names the form it refuses; a use that must stay is listed below with its reason.
# Prints every use of a refused form and fails when there is one.
set -u
src=${1:?usage: check-idioms.sh <src folder> [<tests folder>]}
tests=${2:-}
[[ -z $tests ]] || tests=$(cd "$tests" && pwd) || exit 2
cd "$src" || exit 2
bad=0

# "<file> <rule>" -> why that file keeps the refused form.
declare -A allowed=(
  # The crash recorder writes its stamps from the terminate handler and at install, before and
  # after any clock instance lives; it may use nothing that can be gone.
  ["diagnostics/CrashRecorder.cpp time"]="runs where no clock instance may be live"
  # The sampler's waiting thread spins on an atomic that a signal handler on the main thread sets;
  # the clock's timers need an event loop that thread does not run.
  ["diagnostics/MainThreadSampler.cpp time"]="spin-wait on a thread without an event loop"
  # A moved-aside file's name must differ from one made a moment before; a manual clock that
  # stands still in a test would give two files one name.
  ["core/Files.cpp time"]="aside names must differ from one moment to the next"
  # The frames of the pointer's microphone at the display's refresh rate, and the wait for its
  # fade-out before the window goes: the timers of an animation.
  ["pill/PointerMic.h time"]="drives an animation's frames"
  ["pill/PointerMic.cpp time"]="drives an animation's frames"
  # A connection's idle limit is kept by the socket's own event loop against a real peer, as the
  # sockets' other limits are.
  ["account/LoopbackRedirect.cpp time"]="a socket's idle limit, on the socket's loop"
  # A design token's colour stops, read whole by one gradient: a fixed record, not rows.
  ["kit/FrameTokens.h lists"]="a token's fixed stops, read whole by one gradient"
  # A shortcut is one member named after its payload's kind; each payload declares its members.
  ["hotkeys/Shortcut.cpp fields"]="the member naming the payload's kind; the payloads declare theirs"
  # One member per style category, named by the categories' table rather than by a list.
  ["style/WritingStyle.cpp fields"]="members named by the style categories' table"
  # A sentence's marked runs, each a start and a length: read whole by the one painter that
  # colours the sentence, never repeated by a view.
  ["onboarding/MixedTakeModel.h lists"]="a sentence's runs, read whole by one painter"
  ["onboarding/ChangeMindModel.h lists"]="a sentence's runs, read whole by one painter"
  ["onboarding/TextMarks.h lists"]="a sentence's runs, read whole by one painter"
  # The pointer's cursor readings log under a category of their own beside the unit's m_log.
  ["pill/PillPointer.h logger"]="a second category beside m_log"
)

# refuse <rule> <paths it does not hold in> <extended regex> <what to use> [<the only paths it holds in>]
# (paths as extended regexes of a file's path under src)
refuse() {
  local rule=$1 skip=$2 pattern=$3 instead=$4 only=${5:-} file line text
  while IFS=: read -r file line text; do
    [[ -n $skip && $file =~ $skip ]] && continue
    [[ -n $only && ! $file =~ $only ]] && continue
    [[ -n ${allowed["$file $rule"]:-} ]] && continue
    code=${text%%//*}
    [[ $code =~ $pattern ]] || continue
    echo "${shown_under:-}$file:$line: ${code#"${code%%[![:space:]]*}"} ($instead)"
    bad=1
  done < <(grep -rnE --include='*.h' --include='*.cpp' "$pattern" . | sed 's#^\./##')
}

# Time.
refuse time '' 'std::function<\s*(QDateTime|QDate|QTime)\s*\(\s*\)\s*>' \
  "take a Clock& and read its now()"
refuse time '^(platform/|shell/|main\.cpp|core/Clock\.)' \
  '\b(QTimer|QElapsedTimer|QDeadlineTimer|QBasicTimer)\b|\b(QDateTime|QDate|QTime)::current|\b(steady_clock|system_clock|high_resolution_clock)::now\b' \
  "read time and start timers through the Clock& the unit is handed"

# Errors.
refuse errors '' '\bError::none\b' "answer a Result<T, Error> instead of an error that means success"
while IFS=: read -r file line text; do
  [[ -n ${allowed["$file errors"]:-} ]] && continue
  echo "$file:$line: a \"none\" member in an error enum (answer a Result<T, Error> instead)"
  bad=1
done < <(grep -rlE --include='*.h' --include='*.cpp' 'enum class [A-Za-z0-9_]*Error\b' . | sed 's#^\./##' |
         xargs -r awk '/enum class [A-Za-z0-9_]*Error([^A-Za-z0-9_]|$)/ { inside = 1 }
                    inside && /(^|[{,])[[:space:]]*none[[:space:]]*([,=}]|$)/ { print FILENAME ":" FNR ":" $0 }
                    inside && /}/ { inside = 0 }')

# JSON.
refuse json '^(core/|shell/)' \
  '\bQJsonObject\s*[A-Za-z_]*\s*\{\s*\{|\.insert\(QStringLiteral\("|\[QStringLiteral\("[A-Za-z_]+"\)\]\s*=' \
  "build it with Json::ObjectWriter" '(Api\.cpp|^service/NetTrace\.cpp|^diagnostics/(CrashRecorder|Diagnostics|FeedbackModel|MainThreadWatchdog|ReportEnvelope)\.cpp|^history/HistoryStore\.cpp)$'

# A unit that reads with the object reader and writes with the object writer (request bodies and
# their answers aside, which are different types) holds a type read and written member by member.
while IFS= read -r file; do
  [[ $file =~ ^core/ || $file =~ Api\.cpp$ ]] && continue
  [[ -n ${allowed["$file fields"]:-} ]] && continue
  grep -q 'Json::ObjectWriter' "$file" || continue
  line=$(grep -n 'Json::ObjectReader' "$file" | head -1 | cut -d: -f1)
  echo "$file:$line: read by Json::ObjectReader and written by Json::ObjectWriter (declare the members once with Json::fields)"
  bad=1
done < <(grep -rlE --include='*.h' --include='*.cpp' 'Json::ObjectReader' . | sed 's#^\./##' | sort)

# Lists to QML.
refuse lists '' 'Q_PROPERTY\(\s*QVariantList\b' "hand the view a QAbstractListModel"

# Texts in QML.
while IFS=: read -r file line text; do
  echo "$file:$line: ${text#"${text%%[![:space:]]*}"} (read a plain key with qsTrId())"
  bad=1
done < <(grep -rnE --include='*.qml' '\bTexts\.text\(' . | sed 's#^\./##')

# Logging.
refuse logger '' '^\s*(mutable\s+|const\s+)*Logger\s+m_([^l]|l[^o]|lo[^g]|log[A-Za-z0-9_])' "name the member m_log"

# The environment.
environment='(^|[^A-Za-z0-9_])(::|std::)?(getenv|setenv|unsetenv|putenv)[[:space:]]*\('
refuse environment '' "$environment" "use qEnvironmentVariable, qputenv or qunsetenv, which share Qt's lock"
if [[ -n $tests ]]; then
  pushd "$tests" >/dev/null || exit 2
  shown_under="tests/"
  refuse environment '' "$environment" "use qEnvironmentVariable, qputenv or qunsetenv, which share Qt's lock"
  popd >/dev/null || exit 2
fi

[ $bad -eq 0 ] && echo "idioms: every unit uses the one form of each concern"
exit $bad
