/*
 * Maps each cleanup level to its localisation keys and, through them, to its texts. Titles,
 * blurbs, examples and short descriptions come from a table indexed by the level's value, while
 * the list of effects comes from a switch. Only keys are stored; the text is looked up at each
 * call, so nothing here has to be refreshed when the language changes.
 */
#include "style/FormattingLevel.h"

#include "core/Localized.h"

namespace vq {

namespace {

// Holds untranslated keys. QT_TRID_NOOP only marks them for the translation tools, which lets the
// table be constexpr.
struct Row {
    const char* title;
    const char* blurb;
    const char* example;
    const char* shortDescription;
};

// Indexed by FormattingLevel::Value.
constexpr Row kRows[] = {
    {QT_TRID_NOOP("formatting.off"), QT_TRID_NOOP("formatting.off.blurb"), QT_TRID_NOOP("formatting.off.example"),
     QT_TRID_NOOP("style.cleanup.off.short")},
    {QT_TRID_NOOP("formatting.light"), QT_TRID_NOOP("formatting.light.blurb"), QT_TRID_NOOP("formatting.light.example"),
     QT_TRID_NOOP("style.cleanup.light.short")},
    {QT_TRID_NOOP("formatting.medium"), QT_TRID_NOOP("formatting.medium.blurb"),
     QT_TRID_NOOP("formatting.medium.example"), QT_TRID_NOOP("style.cleanup.medium.short")},
    {QT_TRID_NOOP("formatting.high"), QT_TRID_NOOP("formatting.high.blurb"), QT_TRID_NOOP("formatting.high.example"),
     QT_TRID_NOOP("style.cleanup.high.short")},
};

// Keys that more than one level lists, kept once so that the lists in doesKeys() agree.
constexpr const char* kFillers = QT_TRID_NOOP("style.cleanup.does.fillers");
constexpr const char* kChangeMind = QT_TRID_NOOP("style.cleanup.does.changeMind");
constexpr const char* kPunctuation = QT_TRID_NOOP("style.cleanup.does.punctuation");
constexpr const char* kLists = QT_TRID_NOOP("style.cleanup.does.lists");
constexpr const char* kNoTranslate = QT_TRID_NOOP("style.cleanup.does.noTranslate");

} // namespace

// The value indexes the table without a range check, so a new level needs its row at the matching
// position in kRows.
const char* FormattingLevel::titleKey() const { return kRows[m_value].title; }
const char* FormattingLevel::blurbKey() const { return kRows[m_value].blurb; }
const char* FormattingLevel::exampleKey() const { return kRows[m_value].example; }
QString FormattingLevel::title() const { return localized(titleKey()); }
QString FormattingLevel::blurb() const { return localized(blurbKey()); }
QString FormattingLevel::example() const { return localized(exampleKey()); }

const char* FormattingLevel::shortKey() const { return kRows[m_value].shortDescription; }
QString FormattingLevel::shortDescription() const { return localized(shortKey()); }

QList<const char*> FormattingLevel::doesKeys() const
{
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a level added without its list.
    switch (m_value) {
    case off:
        return {QT_TRID_NOOP("style.cleanup.does.verbatim"), QT_TRID_NOOP("style.cleanup.does.keepsStarts"),
                kNoTranslate};
    case light: return {kFillers, kChangeMind, kPunctuation, kLists, kNoTranslate};
    case medium:
        // Medium and high differ only in the third item, phrasing against shortest; light has
        // neither.
        return {kFillers, kChangeMind, QT_TRID_NOOP("style.cleanup.does.phrasing"), kPunctuation, kLists, kNoTranslate};
    case high:
        return {kFillers, kChangeMind, QT_TRID_NOOP("style.cleanup.does.shortest"), kPunctuation, kLists, kNoTranslate};
    }
    // Reached only by a value outside the four cases.
    return {};
}

QStringList FormattingLevel::does() const
{
    QStringList items;
    for (const char* key : doesKeys())
        items.append(localized(key));
    return items;
}

} // namespace vq
