#pragma once

#include "core/Decoding.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vq {

class StyleChoice;

// The four categories of destination application, each with its own writing style.
class StyleCategory {
public:
    enum Value {
        personal,
        work,
        email,
        other
    };

    constexpr StyleCategory(Value value) : m_value(value) { }
    constexpr operator Value() const { return m_value; }

    static constexpr std::array<StyleCategory, 4> allCases() { return {personal, work, email, other}; }

    // The choices the category offers, in the order the style page shows them, and its default.
    QList<StyleChoice> allowedChoices() const;
    StyleChoice defaultChoice() const;
    bool allows(StyleChoice choice) const;

    // "style.category.<case>".
    QString title() const;
    // "style.tag.<case>": the short label the pill shows when the style switches; other has none.
    std::optional<QString> tagTitle() const;

private:
    Value m_value;
};

// Stored and sent as the case name.
template <>
struct WireTable<StyleCategory> {
    static constexpr const char* name = "style category";
    static constexpr WireRow<StyleCategory> rows[] = {
        {StyleCategory::personal, "personal"},
        {StyleCategory::work, "work"},
        {StyleCategory::email, "email"},
        {StyleCategory::other, "other"},
    };
};

// A sample text for the style card, and the fragments of it the card highlights.
struct StyleSample {
    QString text;
    QStringList marks;
    bool operator==(const StyleSample&) const = default;
};

// One writing style.
class StyleChoice {
public:
    enum Value {
        formal,
        casual,
        veryCasual,
        excited,
        asSpoken
    };

    constexpr StyleChoice(Value value) : m_value(value) { }
    constexpr operator Value() const { return m_value; }

    static constexpr std::array<StyleChoice, 5> allCases() { return {formal, casual, veryCasual, excited, asSpoken}; }

    // "style.choice.<case>" and "style.tag.<case>" (case names in camel case: "veryCasual").
    QString title() const;
    QString tagTitle() const;
    // "style.choice.<case>.detail", except formal and casual in email ("style.choice.formal.email",
    // "style.choice.casual.email").
    const char* detailKey(StyleCategory category) const;
    QString detail(StyleCategory category) const;

    // The sample of this style in a category: casual and formal have their own, every other
    // choice shows the category's third sample. `signer` closes the formal email.
    StyleSample example(StyleCategory category, const QString& signer) const;

private:
    Value m_value;
};

template <>
struct WireTable<StyleChoice> {
    static constexpr const char* name = "writing style";
    static constexpr WireRow<StyleChoice> rows[] = {
        {StyleChoice::formal, "formal"},          {StyleChoice::casual, "casual"},
        {StyleChoice::veryCasual, "very-casual"}, {StyleChoice::excited, "excited"},
        {StyleChoice::asSpoken, "as-spoken"},
    };
};

// One writing style per category (Settings "style.picks").
class WritingStyles {
public:
    // Each category's default: casual, formal, formal, formal.
    WritingStyles() = default;

    // The choice in force: the stored one when the category allows it, else the default.
    StyleChoice choice(StyleCategory category) const;
    StyleChoice operator[](StyleCategory category) const { return choice(category); }
    // Stores the choice when the category allows it; any other choice changes nothing.
    void setChoice(StyleCategory category, StyleChoice choice);
    // The stored field as it is, even a choice the category does not allow (a decoded value is
    // not filtered).
    StyleChoice storedChoice(StyleCategory category) const;

    // What the service is sent as the "style" of a take: "personal:very-casual", "work:formal".
    QString wireValue(StyleCategory category) const;

    // {"personal": ..., "work": ..., "email": ..., "other": ...}, the stored choices' texts.
    QJsonObject toJson() const;
    // Needs a JSON object; each member that is missing, null or no known choice gives its
    // category's default, other members are ignored, and a choice the category does not allow is
    // kept as stored.
    static Decoded<WritingStyles> fromJson(const QJsonValue& value);

    bool operator==(const WritingStyles&) const = default;

private:
    // Indexed by StyleCategory::Value: personal, work, email, other.
    std::array<StyleChoice, 4> m_choices{StyleChoice::casual, StyleChoice::formal, StyleChoice::formal,
                                         StyleChoice::formal};
};

} // namespace vq
