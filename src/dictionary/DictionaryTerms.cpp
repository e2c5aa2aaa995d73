#include "dictionary/DictionaryTerms.h"

#include "core/Encoding.h"
#include "core/Localized.h"

#include <QJsonArray>

namespace vq {

namespace {

struct CategoryLook {
    TermCategory category;
    const char* title;
    const char* filterTitle; // null: no chip
    QRgb fill;
    QRgb ink;
};

const CategoryLook kLooks[] = {
    {TermCategory::person, QT_TRID_NOOP("dictionary.category.person"), QT_TRID_NOOP("dictionary.filter.people"),
     0xE7E1F4, 0x4B3D78},
    {TermCategory::product, QT_TRID_NOOP("dictionary.category.product"), QT_TRID_NOOP("dictionary.filter.products"),
     0xDCEBF3, 0x25536B},
    {TermCategory::organisation, QT_TRID_NOOP("dictionary.category.organisation"),
     QT_TRID_NOOP("dictionary.filter.organisations"), 0xF1E5D6, 0x6B4A1F},
    {TermCategory::term, QT_TRID_NOOP("dictionary.category.term"), QT_TRID_NOOP("dictionary.filter.terms"), 0xDFEEE3,
     0x2C5A3B},
    {TermCategory::acronym, QT_TRID_NOOP("dictionary.category.acronym"), QT_TRID_NOOP("dictionary.filter.acronyms"),
     0xF4E0E6, 0x7A2F47},
    {TermCategory::place, QT_TRID_NOOP("dictionary.category.place"), QT_TRID_NOOP("dictionary.filter.places"), 0xE4ECD8,
     0x4A5E22},
    {TermCategory::other, QT_TRID_NOOP("dictionary.category.other"), nullptr, 0xEEEEEA, 0x6B756F},
};

const CategoryLook& lookOf(TermCategory category)
{
    for (const CategoryLook& look : kLooks)
        if (look.category == category)
            return look;
    return kLooks[std::size(kLooks) - 1];
}

} // namespace

namespace TermCategories {

QList<TermCategory> all()
{
    QList<TermCategory> categories;
    for (const auto& row : WireTable<TermCategory>::rows)
        categories.append(row.value);
    return categories;
}

QString title(TermCategory category) { return localized(lookOf(category).title); }

std::optional<QString> filterTitle(TermCategory category)
{
    const char* key = lookOf(category).filterTitle;
    if (!key)
        return std::nullopt;
    return localized(key);
}

std::pair<QColor, QColor> colors(TermCategory category)
{
    const CategoryLook& look = lookOf(category);
    return {QColor::fromRgb(look.fill), QColor::fromRgb(look.ink)};
}

TermCategory fromText(const QString& text) { return fromWire<TermCategory>(text).value_or(TermCategory::other); }

} // namespace TermCategories

Decoded<TermWhy::Evidence> TermWhy::Evidence::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a term's evidence");
    Evidence e;
    e.fixes = read.required<qint64>("fixes");
    e.days = read.required<qint64>("days");
    e.apps = read.required<QStringList>("apps");
    e.removals = read.required<qint64>("removals");
    return read.finish(std::move(e));
}

QJsonObject TermWhy::Evidence::toJson() const
{
    Json::ObjectWriter write;
    write.required("fixes", fixes);
    write.required("days", days);
    write.required("apps", apps);
    write.required("removals", removals);
    return write.finish();
}

Decoded<TermWhy::Step> TermWhy::Step::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a term's earlier decision");
    Step s;
    s.decision = read.required<QString>("decision");
    s.sightings = read.required<qint64>("sightings");
    s.at = read.required<QString>("at");
    return read.finish(std::move(s));
}

QJsonObject TermWhy::Step::toJson() const
{
    Json::ObjectWriter write;
    write.required("decision", decision);
    write.required("sightings", sightings);
    write.required("at", at);
    return write.finish();
}

Decoded<TermWhy> TermWhy::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a term's judgement");
    TermWhy w;
    w.decision = read.required<QString>("decision");
    w.confidence = read.optional<double>("confidence");
    w.reason = read.required<QString>("reason");
    w.gateVersion = read.required<qint64>("gateVersion");
    w.model = read.optional<QString>("model");
    w.latencyMs = read.optional<qint64>("latencyMs");
    w.evidence = read.required<Evidence>("evidence");
    w.history = read.required<QList<Step>>("history");
    w.family = read.optional<QString>("family");
    w.bounded = read.required<bool>("bounded");
    w.sensitive = read.optional<QString>("sensitive");
    w.judgedAt = read.optional<QString>("judgedAt");
    return read.finish(std::move(w));
}

QJsonObject TermWhy::toJson() const
{
    Json::ObjectWriter write;
    write.required("decision", decision);
    write.optional("confidence", confidence);
    write.required("reason", reason);
    write.required("gateVersion", gateVersion);
    write.optional("model", model);
    write.optional("latencyMs", latencyMs);
    write.required("evidence", evidence);
    write.required("history", history);
    write.optional("family", family);
    write.required("bounded", bounded);
    write.optional("sensitive", sensitive);
    write.optional("judgedAt", judgedAt);
    return write.finish();
}

Decoded<DictionaryEntry> DictionaryEntry::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a dictionary term");
    DictionaryEntry e;
    e.term = read.required<QString>("term");
    e.source = read.required<QString>("source");
    e.lastUsedAt = read.required<QString>("lastUsedAt");
    e.useCount = read.required<qint64>("useCount");
    // A category this build does not know is shown as "other" rather than losing the whole list.
    e.category = TermCategories::fromText(read.required<QString>("category"));
    e.categoryBy = read.required<QString>("categoryBy");
    e.provenance = read.required<QString>("provenance");
    e.heardAs = read.required<QStringList>("heardAs");
    e.state = read.required<QString>("state");
    e.listenOnly = read.required<bool>("listenOnly");
    e.fixCount = read.required<qint64>("fixCount");
    e.restsAt = read.optional<QString>("restsAt");
    e.purgesAt = read.optional<QString>("purgesAt");
    e.familySize = read.optional<qint64>("familySize");
    e.why = read.optional<TermWhy>("why");
    return read.finish(std::move(e));
}

QJsonObject DictionaryEntry::toJson() const
{
    Json::ObjectWriter write;
    write.required("term", term);
    write.required("source", source);
    write.required("lastUsedAt", lastUsedAt);
    write.required("useCount", useCount);
    write.required("category", category);
    write.required("categoryBy", categoryBy);
    write.required("provenance", provenance);
    write.required("heardAs", heardAs);
    write.required("state", state);
    write.required("listenOnly", listenOnly);
    write.required("fixCount", fixCount);
    write.optional("restsAt", restsAt);
    write.optional("purgesAt", purgesAt);
    write.optional("familySize", familySize);
    write.optional("why", why);
    return write.finish();
}

Decoded<NotKeptForm> NotKeptForm::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a form not kept");
    NotKeptForm f;
    f.form = read.required<QString>("form");
    f.status = read.required<QString>("status");
    f.reason = read.required<QString>("reason");
    f.category = read.optional<QString>("category");
    f.family = read.optional<QString>("family");
    f.sightings = read.required<qint64>("sightings");
    f.lastSeenAt = read.required<QString>("lastSeenAt");
    return read.finish(std::move(f));
}

QJsonObject NotKeptForm::toJson() const
{
    Json::ObjectWriter write;
    write.required("form", form);
    write.required("status", status);
    write.required("reason", reason);
    write.optional("category", category);
    write.optional("family", family);
    write.required("sightings", sightings);
    write.required("lastSeenAt", lastSeenAt);
    return write.finish();
}

Decoded<DictionaryPayload> DictionaryPayload::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a dictionary");
    DictionaryPayload p;
    p.terms = read.required<QList<DictionaryEntry>>("terms");
    p.notKept = read.optional<QList<NotKeptForm>>("notKept").value_or(QList<NotKeptForm>{});
    p.insights = read.required<bool>("insights");
    return read.finish(std::move(p));
}

QJsonObject DictionaryPayload::toJson() const
{
    Json::ObjectWriter write;
    write.required("terms", terms);
    write.required("notKept", notKept);
    write.required("insights", insights);
    return write.finish();
}

Decoded<AddedTerm> AddedTerm::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "an added term");
    AddedTerm a;
    a.term = read.required<DictionaryEntry>("term");
    a.commonWord = read.required<bool>("commonWord");
    return read.finish(std::move(a));
}

QJsonObject AddedTerm::toJson() const
{
    Json::ObjectWriter write;
    write.required("term", term);
    write.required("commonWord", commonWord);
    return write.finish();
}

} // namespace vq
