#include "style/FormattingLevel.h"

#include "core/Localized.h"

namespace vq {

namespace {

struct Row {
    const char* title;
    const char* blurb;
    const char* example;
};

// Indexed by FormattingLevel::Value.
constexpr Row kRows[] = {
    {QT_TRID_NOOP("formatting.off"), QT_TRID_NOOP("formatting.off.blurb"), QT_TRID_NOOP("formatting.off.example")},
    {QT_TRID_NOOP("formatting.light"), QT_TRID_NOOP("formatting.light.blurb"),
     QT_TRID_NOOP("formatting.light.example")},
    {QT_TRID_NOOP("formatting.medium"), QT_TRID_NOOP("formatting.medium.blurb"),
     QT_TRID_NOOP("formatting.medium.example")},
    {QT_TRID_NOOP("formatting.high"), QT_TRID_NOOP("formatting.high.blurb"), QT_TRID_NOOP("formatting.high.example")},
};

} // namespace

const char* FormattingLevel::titleKey() const { return kRows[m_value].title; }
const char* FormattingLevel::blurbKey() const { return kRows[m_value].blurb; }
const char* FormattingLevel::exampleKey() const { return kRows[m_value].example; }
QString FormattingLevel::title() const { return localized(titleKey()); }
QString FormattingLevel::blurb() const { return localized(blurbKey()); }
QString FormattingLevel::example() const { return localized(exampleKey()); }

} // namespace vq
