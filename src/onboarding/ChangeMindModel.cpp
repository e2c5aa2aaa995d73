/*
 * Works out what the change-mind step shows and which words of a take to mark as the correction.
 * refresh() reads the practice language and the step's take, looks up a sample only when
 * translating, and hands all three to face(), which builds the subtitle, hint and card without
 * touching the model. For a finished take, face() asks cueMarks() for the marked words. The
 * getters read the stored result, so refresh() stores it before it emits changed().
 */
#include "onboarding/ChangeMindModel.h"

#include "core/Localized.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingAnswers.h"
#include "onboarding/TakeLines.h"
#include "onboarding/TranslateSample.h"

#include <QTextBoundaryFinder>

namespace vq {

const QString ChangeMindModel::kEnglishSentence = QStringLiteral(
    "Let\u2019s meet Tuesday at ten, no wait, Wednesday at ten in the small room.");
// Has to stay an exact part of kEnglishSentence, because the card shown before a take marks it
// there.
const QString ChangeMindModel::kEnglishSpan = QStringLiteral("no wait, Wednesday");
// Order matters: cueMarks() stops at the first cue it finds, so "no wait" stands before "wait" to
// keep the "no" inside the mark.
const QStringList ChangeMindModel::kEnglishCues{QStringLiteral("no wait"), QStringLiteral("wait")};

namespace {

// Where the dictate key's cap goes in a hint's sentence.
const QString kKeySlot = QString(QChar(0x0001));

// `at` must be below the text's size. A surrogate without its partner comes back as its own code
// unit, which is not a letter.
char32_t scalarAt(const QString& text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(at + 1));
    return c.unicode();
}

// Walks a text by its characters (grapheme clusters); a character is a letter when its first
// scalar is one, so a letter with its vowel signs or accents counts as one letter.
class Characters {
public:
    // Keeps a reference to the text, so the string must outlive this object.
    explicit Characters(const QString& text) : m_text(text), m_finder(QTextBoundaryFinder::Grapheme, text) { }
    // The end of the character that starts at `at`.
    qsizetype next(qsizetype at)
    {
        m_finder.setPosition(at);
        const qsizetype end = m_finder.toNextBoundary();
        // The finder gives -1 when no boundary is left; the text's end stands in, so the loops
        // that move forward by next() still finish.
        return end < 0 ? m_text.size() : end;
    }
    bool isLetter(qsizetype at) const { return QChar::isLetter(scalarAt(m_text, at)); }

private:
    const QString& m_text;
    QTextBoundaryFinder m_finder;
};

// Spaces, commas and full stops, in their ASCII and their full-width or ideographic forms.
bool isTrimmed(QChar c)
{
    return c == u' ' || c == u',' || c == u'.' || c == QChar(0xFF0C) || c == QChar(0x3001) || c == QChar(0x3002);
}

// Trims both ends only, so the comma inside "no wait, Wednesday" stays. A text made up of trimmed
// characters gives an empty string.
QString trimmedMark(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isTrimmed(text.at(from)))
        ++from;
    while (to > from && isTrimmed(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

} // namespace

ChangeMindModel::ChangeMindModel(QObject* parent) : PracticeScreenModel(parent) { }

// Example with the English cues and no span: in "Tuesday, no wait, Wednesday at ten" the cue "no
// wait" is found, the comma and space are passed over, "Wednesday" is taken, and the mark is "no
// wait, Wednesday".
QStringList ChangeMindModel::cueMarks(const QString& said, const std::optional<QString>& span, const QStringList& cues)
{
    // This match is exact, case included; a span said with other capitals or punctuation falls
    // through to the cues.
    if (span && !span->isEmpty() && said.contains(*span))
        return {*span};
    qsizetype start = -1;
    qsizetype end = -1;
    // The order of the list decides, not the place in the text: a later cue is tried only when the
    // earlier ones are missing altogether.
    for (const QString& cue : cues) {
        if (cue.isEmpty())
            continue;
        start = said.indexOf(cue, 0, Qt::CaseInsensitive);
        if (start >= 0) {
            end = start + cue.size();
            break;
        }
    }
    if (start < 0)
        return {};
    Characters characters(said);
    // Digits are not letters, so they are passed over and end up inside the mark: "wait, 11
    // people" is marked whole. When no letter follows, `end` reaches the text's end and the mark
    // is the cue with what trails it, trimmed.
    while (end < said.size() && !characters.isLetter(end))
        end = characters.next(end);
    // The first letter after the cue picks the rule. Without spaces a run of letters could reach
    // to the end of the sentence, so two characters stand in for a word.
    if (end < said.size() && TakeLines::isUnspaced(scalarAt(said, end))) {
        for (int taken = 0; taken < 2 && end < said.size(); ++taken)
            end = characters.next(end);
    } else {
        while (end < said.size() && characters.isLetter(end))
            end = characters.next(end);
    }
    return {trimmedMark(said.mid(start, end - start))};
}

ChangeMindModel::Face ChangeMindModel::face(const PracticeLanguage& language, const std::optional<Sample>& given,
                                            const std::optional<PracticeTake>& take)
{
    const bool translate = language.translate;
    // Drops a sample passed in without translation, so from here on a sample implies translating,
    // and translating without one means the person uses their own words.
    const std::optional<Sample> sample = translate ? given : std::nullopt;
    Face face;
    if (!translate)
        face.subtitle = localized("onboarding.changeMind.subtitle");
    else if (!sample)
        face.subtitle = localized("onboarding.changeMindOther.subtitleOwn %@", language.name);
    else
        face.subtitle = localized(QStringLiteral("onboarding.changeMindOther.subtitle %@ %@"),
                                  {language.name, sample->cues.value(0)});
    // The key slot goes in as an argument, so each translation decides where in the sentence the
    // key's cap stands.
    face.hint = translate && !sample
        ? localized(QStringLiteral("onboarding.takes.hintSay %@ %@"), {kKeySlot, language.name})
        : localized("onboarding.takes.hintRead %@", kKeySlot);

    if (take) {
        // The cues are searched in the same string the card shows, so the marks match its wording.
        const QString said = take->raw.value_or(take->text);
        // Translating without a sample leaves no cues and no span, so the take is shown unmarked.
        // English passes no span either and relies on its cues alone.
        const QStringList cues = translate ? (sample ? sample->cues : QStringList()) : kEnglishCues;
        face.card = {true, false, {said, cueMarks(said, sample ? std::optional(sample->span) : std::nullopt, cues)}};
    } else if (translate && !sample) {
        face.card = {false, true, {localized("onboarding.changeMindOther.own %@", language.name), {}}};
    } else if (sample) {
        face.card = {false, false, {sample->sentence, {sample->span}}};
    } else {
        face.card = {false, false, {kEnglishSentence, {kEnglishSpan}}};
    }
    return face;
}

std::optional<ChangeMindModel::Sample> ChangeMindModel::sampleFor(const std::optional<QString>& code)
{
    const auto row = TranslateSample::sample(code);
    if (!row)
        return std::nullopt;
    return Sample{row->changeMind, row->cueSpan, row->cues};
}

void ChangeMindModel::refresh()
{
    // Without answers the step falls back to the untranslated English practice, and without a flow
    // it shows no take.
    const PracticeLanguage language = m_answers ? m_answers->practiceLanguage()
                                                : PracticeLanguage{false, std::nullopt, Onboarding::languageName({})};
    const auto take = m_flow ? m_flow->practice()->take(OnboardingStep::changeMind) : std::nullopt;
    m_hasTake = take.has_value();
    m_face = face(language, language.translate ? sampleFor(language.code) : std::nullopt, take);
    // Sent on each refresh, even when the face came out the same.
    Q_EMIT changed();
}

} // namespace vq
