/*
 * Holds the fixed tables behind the writing styles and the rules for choosing, storing and sending
 * one style per category. The enum values index the tables directly, so a new category or choice
 * needs its row at the same position. WritingStyles keeps two views apart: the stored choice,
 * which JSON reads and writes untouched, and the choice in force, which is checked against the
 * category and is the one sent to the service.
 */
#include "style/WritingStyle.h"

#include "core/Encoding.h"
#include "core/Localized.h"

namespace vq {

namespace {

// The text fields are translation keys. The fallback has to be one of the allowed choices, since
// choice() returns it without a further check.
struct CategoryRow {
    const char* title;
    const char* tag; // null: no tag
    // In page order: formal, casual, then the choice that sets the category apart. The third
    // sample in samples() is written for that last entry, so the two change together.
    std::array<StyleChoice::Value, 3> allowed;
    StyleChoice::Value fallback;
};

// Indexed by StyleCategory::Value.
constexpr CategoryRow kCategories[] = {
    {QT_TRID_NOOP("style.category.personal"),
     QT_TRID_NOOP("style.tag.personal"),
     {StyleChoice::formal, StyleChoice::casual, StyleChoice::veryCasual},
     StyleChoice::casual},
    {QT_TRID_NOOP("style.category.work"),
     QT_TRID_NOOP("style.tag.work"),
     {StyleChoice::formal, StyleChoice::casual, StyleChoice::excited},
     StyleChoice::formal},
    {QT_TRID_NOOP("style.category.email"),
     QT_TRID_NOOP("style.tag.email"),
     {StyleChoice::formal, StyleChoice::casual, StyleChoice::asSpoken},
     StyleChoice::formal},
    {QT_TRID_NOOP("style.category.other"),
     nullptr,
     {StyleChoice::formal, StyleChoice::casual, StyleChoice::excited},
     StyleChoice::formal},
};

// The detail here is the general wording; detailKey() replaces it for two of the choices in email.
struct ChoiceRow {
    const char* title;
    const char* tag;
    const char* detail;
};

// Indexed by StyleChoice::Value.
constexpr ChoiceRow kChoices[] = {
    {QT_TRID_NOOP("style.choice.formal"), QT_TRID_NOOP("style.tag.formal"), QT_TRID_NOOP("style.choice.formal.detail")},
    {QT_TRID_NOOP("style.choice.casual"), QT_TRID_NOOP("style.tag.casual"), QT_TRID_NOOP("style.choice.casual.detail")},
    {QT_TRID_NOOP("style.choice.veryCasual"), QT_TRID_NOOP("style.tag.veryCasual"),
     QT_TRID_NOOP("style.choice.veryCasual.detail")},
    {QT_TRID_NOOP("style.choice.excited"), QT_TRID_NOOP("style.tag.excited"),
     QT_TRID_NOOP("style.choice.excited.detail")},
    {QT_TRID_NOOP("style.choice.asSpoken"), QT_TRID_NOOP("style.tag.asSpoken"),
     QT_TRID_NOOP("style.choice.asSpoken.detail")},
};

// The recipient of the email samples.
const QString kRecipient = QStringLiteral("Maya");

// The formal, casual and third sample of a category (the third belongs to its third choice).
struct CategorySamples {
    StyleSample formal;
    StyleSample casual;
    StyleSample third;
};

// Each mark is an exact piece of its sample, down to the curly apostrophe and trailing spaces, so
// an edit to a text must be carried into its marks. The formal samples have none. Only the formal
// email uses the signer.
CategorySamples samples(StyleCategory category, const QString& signer)
{
    switch (category) {
    case StyleCategory::personal:
        return {
            {QStringLiteral("Hey, are you free for lunch tomorrow? Let’s do 12 if that works for you."), {}},
            {QStringLiteral("Hey are you free for lunch tomorrow? Let’s do 12 if that works for you"),
             {QStringLiteral("Hey "), QStringLiteral("for you")}},
            {QStringLiteral("hey are you free for lunch tomorrow? let’s do 12 if that works for you"),
             {QStringLiteral("hey "), QStringLiteral("let’s"), QStringLiteral("for you")}},
        };
    case StyleCategory::work:
        return {
            {QStringLiteral("The importer is done. I need a review on the schema change before noon."), {}},
            {QStringLiteral("Importer is done, need a review on the schema change before noon"),
             {QStringLiteral("Importer is done,"), QStringLiteral("before noon")}},
            {QStringLiteral("Importer is done! Need a review on the schema change before noon!"),
             {QStringLiteral("done!"), QStringLiteral("noon!")}},
        };
    case StyleCategory::email:
        // Both names go into one arg() call, which fills the places in a single pass, so a signer
        // that itself contains "%1" is left as typed.
        return {
            {QStringLiteral("Hi %1,\n\nCould you send the signed copy when you get a chance?\n\nBest,\n%2")
                 .arg(kRecipient, signer),
             {}},
            {QStringLiteral("Hi %1, could you send the signed copy when you get a chance? Thanks!").arg(kRecipient),
             {kRecipient + QLatin1Char(','), QStringLiteral("Thanks!")}},
            {QStringLiteral("could you send the signed copy when you get a chance"),
             {QStringLiteral("could"), QStringLiteral("a chance")}},
        };
    case StyleCategory::other:
        return {
            {QStringLiteral("So far, I am enjoying the new workout routine. I am excited for tomorrow’s workout, "
                            "especially after a full night of rest."),
             {}},
            {QStringLiteral("So far I am enjoying the new workout routine. I am excited for tomorrow’s workout "
                            "especially after a full night of rest"),
             {QStringLiteral("So far I"), QStringLiteral("workout especially"), QStringLiteral("of rest")}},
            {QStringLiteral("So far, I am enjoying the new workout routine! I am excited for tomorrow’s workout, "
                            "especially after a full night of rest!"),
             {QStringLiteral("routine!"), QStringLiteral("rest!")}},
        };
    }
    // Reached only by a value outside the four categories, which gets empty samples.
    return {};
}

} // namespace

// ---- StyleCategory

QList<StyleChoice> StyleCategory::allowedChoices() const
{
    const auto& allowed = kCategories[m_value].allowed;
    return {allowed[0], allowed[1], allowed[2]};
}

StyleChoice StyleCategory::defaultChoice() const { return kCategories[m_value].fallback; }

bool StyleCategory::allows(StyleChoice choice) const
{
    for (StyleChoice::Value v : kCategories[m_value].allowed)
        if (v == choice)
            return true;
    return false;
}

QString StyleCategory::title() const { return localized(kCategories[m_value].title); }

std::optional<QString> StyleCategory::tagTitle() const
{
    // The null tag of "other" becomes no value, which a caller can tell apart from an empty label.
    if (const char* tag = kCategories[m_value].tag)
        return localized(tag);
    return std::nullopt;
}

// ---- StyleChoice

QString StyleChoice::title() const { return localized(kChoices[m_value].title); }
QString StyleChoice::tagTitle() const { return localized(kChoices[m_value].tag); }

const char* StyleChoice::detailKey(StyleCategory category) const
{
    // Email words formal and casual in its own way; its third choice, asSpoken, falls through to
    // the table.
    if (category == StyleCategory::email && m_value == formal)
        return QT_TRID_NOOP("style.choice.formal.email");
    if (category == StyleCategory::email && m_value == casual)
        return QT_TRID_NOOP("style.choice.casual.email");
    return kChoices[m_value].detail;
}

QString StyleChoice::detail(StyleCategory category) const { return localized(detailKey(category)); }

StyleSample StyleChoice::example(StyleCategory category, const QString& signer) const
{
    CategorySamples s = samples(category, signer);
    switch (m_value) {
    case formal: return s.formal;
    case casual: return s.casual;
    // Takes in veryCasual, excited and asSpoken alike without asking whether the category offers
    // them: excited in personal would show the very casual text.
    default: return s.third;
    }
}

// ---- WritingStyles

StyleChoice WritingStyles::storedChoice(StyleCategory category) const { return m_choices[category]; }

StyleChoice WritingStyles::choice(StyleCategory category) const
{
    const StyleChoice stored = storedChoice(category);
    // If excited is stored for personal, this gives casual, and the stored value stays as it was.
    return category.allows(stored) ? stored : category.defaultChoice();
}

void WritingStyles::setChoice(StyleCategory category, StyleChoice choice)
{
    // Keeps choices made here within the category's three; only fromJson() can bring in another.
    if (category.allows(choice))
        m_choices[category] = choice;
}

QString WritingStyles::wireValue(StyleCategory category) const
{
    // Sends the choice in force, not the stored one, so a stored excited for personal goes out as
    // "personal:casual".
    return toWire(category) + QLatin1Char(':') + toWire(choice(category));
}

QJsonObject WritingStyles::toJson() const
{
    Json::ObjectWriter write;
    // Writes the stored choice, not the one in force, so reading and saving again does not replace
    // a choice the category does not allow.
    for (StyleCategory c : StyleCategory::allCases())
        write.required(toWire(c), storedChoice(c));
    return write.finish();
}

Decoded<WritingStyles> WritingStyles::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "writing styles");
    // Starts from the defaults, so a member that gives no choice below leaves its category's
    // default in place.
    WritingStyles styles;
    for (StyleCategory c : StyleCategory::allCases()) {
        // Not through setChoice: a stored choice the category does not allow is kept as it is.
        if (const auto choice = read.lenient<StyleChoice>(toWire(c)))
            styles.m_choices[c] = *choice;
    }
    return read.finish(styles);
}

} // namespace vq
