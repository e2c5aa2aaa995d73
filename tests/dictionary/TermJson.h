/*
 * Builds the JSON answers that the dictionary tests have the fake service give: one object per
 * term, and the list answer that wraps an array of them.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace vq::test {

// Where the service keeps the account's dictionary.
inline const QString kTermsPath = QStringLiteral("/api/v1/terms");

// A dictionary term as the service sends it, with every required member.
inline QJsonObject termJson(const QString& term, const QStringList& heardAs = {},
                            const QString& provenance = QStringLiteral("user"),
                            const QString& state = QStringLiteral("active"))
{
    // Callers vary the spelling, the heard forms, the provenance and the state; the other members
    // are the same for each term.
    return {{QStringLiteral("term"), term},
            {QStringLiteral("source"), QStringLiteral("manual")},
            {QStringLiteral("lastUsedAt"), QStringLiteral("2026-12-01T10:00:00Z")},
            {QStringLiteral("useCount"), 3},
            {QStringLiteral("category"), QStringLiteral("product")},
            {QStringLiteral("categoryBy"), QStringLiteral("service")},
            {QStringLiteral("provenance"), provenance},
            {QStringLiteral("heardAs"), QJsonArray::fromStringList(heardAs)},
            {QStringLiteral("state"), state},
            {QStringLiteral("listenOnly"), false},
            {QStringLiteral("fixCount"), 1}};
}

// Writes insights even when it is false, because fetchTerms reports a decoding error for a list
// answer that lacks it.
inline QJsonObject payloadJson(const QJsonArray& terms, bool insights = false)
{
    return {{QStringLiteral("terms"), terms}, {QStringLiteral("insights"), insights}};
}

} // namespace vq::test
