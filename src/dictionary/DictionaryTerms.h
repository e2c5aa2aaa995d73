#pragma once

#include "core/Decoding.h"
#include "core/WireValue.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vq {

// The category of a dictionary term. An unknown category from the service reads as `other`.
enum class TermCategory {
    person,
    product,
    organisation,
    term,
    acronym,
    place,
    other
};

template <>
struct WireTable<TermCategory> {
    static constexpr const char* name = "term category";
    static constexpr WireRow<TermCategory> rows[] = {{TermCategory::person, "person"},
                                                     {TermCategory::product, "product"},
                                                     {TermCategory::organisation, "organisation"},
                                                     {TermCategory::term, "term"},
                                                     {TermCategory::acronym, "acronym"},
                                                     {TermCategory::place, "place"},
                                                     {TermCategory::other, "other"}};
};

namespace TermCategories {
// Every category in menu and chip order.
QList<TermCategory> all();
// The label of a term's category, the category menu and the learned-term toast.
QString title(TermCategory category);
// The plural label of the page filter's chip; none for `other`, which has no chip.
std::optional<QString> filterTitle(TermCategory category);
// A chip's fill and the ink of its label.
std::pair<QColor, QColor> colors(TermCategory category);
// The category a service text names; `other` for any text that names none.
TermCategory fromText(const QString& text);
} // namespace TermCategories

// The service's judgement of a term.
struct TermWhy {
    struct Evidence {
        qint64 fixes = 0;
        qint64 days = 0;
        QStringList apps;
        qint64 removals = 0;

        static Decoded<Evidence> fromJson(const QJsonValue& json);
        QJsonObject toJson() const;
        bool operator==(const Evidence&) const = default;
    };
    struct Step {
        QString decision;
        qint64 sightings = 0;
        QString at;

        static Decoded<Step> fromJson(const QJsonValue& json);
        QJsonObject toJson() const;
        bool operator==(const Step&) const = default;
    };

    QString decision;
    std::optional<double> confidence;
    QString reason;
    qint64 gateVersion = 0;
    std::optional<QString> model;
    std::optional<qint64> latencyMs;
    Evidence evidence;
    QList<Step> history;
    std::optional<QString> family;
    bool bounded = false;
    std::optional<QString> sensitive;
    std::optional<QString> judgedAt;

    static Decoded<TermWhy> fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
    bool operator==(const TermWhy&) const = default;
};

// One term of the personal dictionary; `term` identifies it. Timestamps stay the ISO-8601 text
// the service sent.
struct DictionaryEntry {
    QString term;
    QString source;
    QString lastUsedAt;
    qint64 useCount = 0;
    TermCategory category = TermCategory::other;
    QString categoryBy;
    QString provenance;
    QStringList heardAs;
    QString state;
    bool listenOnly = false;
    qint64 fixCount = 0;
    std::optional<QString> restsAt;
    std::optional<QString> purgesAt;
    std::optional<qint64> familySize;
    std::optional<TermWhy> why;

    const QString& id() const { return term; }
    // Learned by the service itself (from fixes or typing context) rather than added by the person.
    bool isLearned() const { return provenance == QLatin1String("learned"); }
    // Kept by the service but not applied.
    bool isResting() const { return state == QLatin1String("resting"); }

    static Decoded<DictionaryEntry> fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
    bool operator==(const DictionaryEntry&) const = default;
};

// A word form the service saw and chose not to keep; `form` identifies it.
struct NotKeptForm {
    QString form;
    QString status;
    QString reason;
    std::optional<QString> category; // plain text as sent, not a TermCategory
    std::optional<QString> family;
    qint64 sightings = 0;
    QString lastSeenAt;

    const QString& id() const { return form; }

    static Decoded<NotKeptForm> fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
    bool operator==(const NotKeptForm&) const = default;
};

// The whole dictionary of an account, as fetched.
struct DictionaryPayload {
    QList<DictionaryEntry> terms;
    QList<NotKeptForm> notKept; // empty when the service sent none
    bool insights = false;

    static Decoded<DictionaryPayload> fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
    bool operator==(const DictionaryPayload&) const = default;
};

// The answer of an add: the term as stored, and whether the service judged it a common word.
struct AddedTerm {
    DictionaryEntry term;
    bool commonWord = false;

    static Decoded<AddedTerm> fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
    bool operator==(const AddedTerm&) const = default;
};

} // namespace vq
