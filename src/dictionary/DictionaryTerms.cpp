/*
 * Gives term categories their labels and chip colours, and maps the dictionary's structs to and
 * from JSON. Labels and colours come from one constant table searched by category, while the order
 * of categories comes from the wire table. Each struct has one constant field table that both its
 * fromJson and toJson go through, so reading and writing cannot drift apart in their key names.
 * The structs nest: a payload holds entries and forms not kept, an entry may hold a judgement, and
 * a judgement holds its evidence and earlier steps.
 */
#include "dictionary/DictionaryTerms.h"

#include "core/JsonFields.h"
#include "core/Localized.h"

#include <QJsonArray>

namespace vq {

namespace {

// The titles are translation ids, not display text, and go through localized() at each call. The
// colours are plain 0xRRGGBB numbers with no alpha byte.
struct CategoryLook {
    TermCategory category;
    const char* title;
    const char* filterTitle; // null: no chip
    QRgb fill;
    QRgb ink;
};

// Looked up by category, so row order does not affect a match, but the last row doubles as the
// fallback and must stay `other`. A category added to the enum needs a row here as well as one in
// its wire table.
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
    // Reached only by a category without a row of its own; it then takes the label and colours of
    // `other`.
    return kLooks[std::size(kLooks) - 1];
}

} // namespace

namespace TermCategories {

QList<TermCategory> all()
{
    // The order is that of the wire table's rows, not of kLooks, so moving a row there reorders
    // what callers list.
    QList<TermCategory> categories;
    for (const auto& row : WireTable<TermCategory>::rows)
        categories.append(row.value);
    return categories;
}

QString title(TermCategory category) { return localized(lookOf(category).title); }

std::optional<QString> filterTitle(TermCategory category)
{
    // The null key has to be caught before it reaches localized(); `other` is the one row that has
    // it.
    const char* key = lookOf(category).filterTitle;
    if (!key)
        return std::nullopt;
    return localized(key);
}

std::pair<QColor, QColor> colors(TermCategory category)
{
    // The QRgb overload of fromRgb ignores alpha and gives an opaque colour, which is why the
    // table can leave it out: 0xE7E1F4 becomes red 231, green 225, blue 244.
    const CategoryLook& look = lookOf(category);
    return {QColor::fromRgb(look.fill), QColor::fromRgb(look.ink)};
}

// The wire lookup gives no value for a text it doesn't know, so "place" reads as `place` and
// "animal" as `other`. The unknown text itself is not kept.
TermCategory fromText(const QString& text) { return fromWire<TermCategory>(text).value_or(TermCategory::other); }

} // namespace TermCategories

namespace {

// The field tables name the JSON keys by hand, apart from the member names, so renaming a member
// leaves the wire format alone, while changing a string here changes both what is read and what is
// written.
constexpr auto kEvidenceFields = Json::fields<TermWhy::Evidence>(
    "a term's evidence", Json::required("fixes", &TermWhy::Evidence::fixes),
    Json::required("days", &TermWhy::Evidence::days), Json::required("apps", &TermWhy::Evidence::apps),
    Json::required("removals", &TermWhy::Evidence::removals));
constexpr auto kStepFields = Json::fields<TermWhy::Step>(
    "a term's earlier decision", Json::required("decision", &TermWhy::Step::decision),
    Json::required("sightings", &TermWhy::Step::sightings), Json::required("at", &TermWhy::Step::at));
// The optional fields are the std::optional members of TermWhy, so an absent value stays distinct
// from a zero or an empty text.
constexpr auto kTermWhyFields = Json::fields<TermWhy>(
    "a term's judgement", Json::required("decision", &TermWhy::decision),
    Json::optional("confidence", &TermWhy::confidence), Json::required("reason", &TermWhy::reason),
    Json::required("gateVersion", &TermWhy::gateVersion), Json::optional("model", &TermWhy::model),
    Json::optional("latencyMs", &TermWhy::latencyMs), Json::required("evidence", &TermWhy::evidence),
    Json::required("history", &TermWhy::history), Json::optional("family", &TermWhy::family),
    Json::required("bounded", &TermWhy::bounded), Json::optional("sensitive", &TermWhy::sensitive),
    Json::optional("judgedAt", &TermWhy::judgedAt));
// The category is read as text and passed through fromText, so a category this build doesn't know
// turns into `other` instead of costing the whole entry.
constexpr auto kDictionaryEntryFields = Json::fields<DictionaryEntry>(
    "a dictionary term", Json::required("term", &DictionaryEntry::term),
    Json::required("source", &DictionaryEntry::source), Json::required("lastUsedAt", &DictionaryEntry::lastUsedAt),
    Json::required("useCount", &DictionaryEntry::useCount),
    Json::required("category", &DictionaryEntry::category).readAs<QString>(TermCategories::fromText),
    Json::required("categoryBy", &DictionaryEntry::categoryBy),
    Json::required("provenance", &DictionaryEntry::provenance), Json::required("heardAs", &DictionaryEntry::heardAs),
    Json::required("state", &DictionaryEntry::state), Json::required("listenOnly", &DictionaryEntry::listenOnly),
    Json::required("fixCount", &DictionaryEntry::fixCount), Json::optional("restsAt", &DictionaryEntry::restsAt),
    Json::optional("purgesAt", &DictionaryEntry::purgesAt), Json::optional("familySize", &DictionaryEntry::familySize),
    Json::optional("why", &DictionaryEntry::why));
// Here the category has no conversion and stays the text as sent, unlike an entry's, so an unknown
// one survives unchanged.
constexpr auto kNotKeptFormFields = Json::fields<NotKeptForm>(
    "a form not kept", Json::required("form", &NotKeptForm::form), Json::required("status", &NotKeptForm::status),
    Json::required("reason", &NotKeptForm::reason), Json::optional("category", &NotKeptForm::category),
    Json::optional("family", &NotKeptForm::family), Json::required("sightings", &NotKeptForm::sightings),
    Json::required("lastSeenAt", &NotKeptForm::lastSeenAt));
// An absent `notKept` leaves the list empty rather than failing the payload; `terms` and
// `insights` have no such fallback.
constexpr auto kDictionaryPayloadFields = Json::fields<DictionaryPayload>(
    "a dictionary", Json::required("terms", &DictionaryPayload::terms),
    Json::defaulted("notKept", &DictionaryPayload::notKept), Json::required("insights", &DictionaryPayload::insights));
constexpr auto kAddedTermFields = Json::fields<AddedTerm>("an added term", Json::required("term", &AddedTerm::term),
                                                          Json::required("commonWord", &AddedTerm::commonWord));

} // namespace

Decoded<TermWhy::Evidence> TermWhy::Evidence::fromJson(const QJsonValue& json) { return kEvidenceFields.read(json); }

QJsonObject TermWhy::Evidence::toJson() const { return kEvidenceFields.write(*this); }

Decoded<TermWhy::Step> TermWhy::Step::fromJson(const QJsonValue& json) { return kStepFields.read(json); }

QJsonObject TermWhy::Step::toJson() const { return kStepFields.write(*this); }

Decoded<TermWhy> TermWhy::fromJson(const QJsonValue& json) { return kTermWhyFields.read(json); }

QJsonObject TermWhy::toJson() const { return kTermWhyFields.write(*this); }

Decoded<DictionaryEntry> DictionaryEntry::fromJson(const QJsonValue& json) { return kDictionaryEntryFields.read(json); }

QJsonObject DictionaryEntry::toJson() const { return kDictionaryEntryFields.write(*this); }

Decoded<NotKeptForm> NotKeptForm::fromJson(const QJsonValue& json) { return kNotKeptFormFields.read(json); }

QJsonObject NotKeptForm::toJson() const { return kNotKeptFormFields.write(*this); }

Decoded<DictionaryPayload> DictionaryPayload::fromJson(const QJsonValue& json)
{
    return kDictionaryPayloadFields.read(json);
}

QJsonObject DictionaryPayload::toJson() const { return kDictionaryPayloadFields.write(*this); }

Decoded<AddedTerm> AddedTerm::fromJson(const QJsonValue& json) { return kAddedTermFields.read(json); }

QJsonObject AddedTerm::toJson() const { return kAddedTermFields.write(*this); }

} // namespace vq
