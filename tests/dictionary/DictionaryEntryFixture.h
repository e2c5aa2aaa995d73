#pragma once

#include "dictionary/DictionaryTerms.h"

#include <QDateTime>

namespace vq::test {

// A term as the page's tests need it: active, added by the person, last used at noon on
// 1 December 2026 (UTC).
inline DictionaryEntry entryNamed(const QString& term, TermCategory category = TermCategory::product)
{
    DictionaryEntry e;
    e.term = term;
    e.source = QStringLiteral("manual");
    e.lastUsedAt = QStringLiteral("2026-12-01T12:00:00Z");
    e.category = category;
    e.provenance = QStringLiteral("user");
    e.state = QStringLiteral("active");
    return e;
}

inline DictionaryEntry learned(DictionaryEntry e)
{
    e.provenance = QStringLiteral("learned");
    return e;
}

inline DictionaryEntry resting(DictionaryEntry e)
{
    e.state = QStringLiteral("resting");
    return e;
}

inline QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

} // namespace vq::test
