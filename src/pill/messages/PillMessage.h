#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// One of the pill's one-line messages. Its raw value is the key of its text: "pill.msg." and the
// case name, with " %@" after it for the four cases that take an argument (a clock time for the
// daily limits, a microphone name for micBackOn and micUsing).
class PillMessage {
public:
    // In declaration order, which is also the order of allCases().
    enum Case {
        outage,
        updating,
        nothingDictatedYet,
        dailyLimit,
        dailyLimitTomorrow,
        dailyLimitEveryone,
        pasteCopied,
        updatePaused,
        noSpeech,
        savedToHistory,
        translateUnavailable,
        micDenied,
        micTooQuiet,
        micNoSound,
        micDead,
        micNotFound,
        micNotResponding,
        micWontStart,
        micBackOn,
        micUsing,
        micNoneConnected,
        micSwitched,
        signInToDictate,
        sessionExpired,
        proofreadSelectText,
        proofreadTooLong,
        proofreadEnglishOnly,
        proofreadFailed,
        copiedInstead,
        transformSelectText,
        diskFull,
    };
    static constexpr int caseCount = diskFull + 1;

    constexpr PillMessage(Case c) : m_case(c) { }
    constexpr Case value() const { return m_case; }
    friend constexpr bool operator==(PillMessage, PillMessage) = default;

    static const QList<PillMessage>& allCases();

    // "micBackOn"
    QString caseName() const;
    // "pill.msg.micBackOn %@" (the wire table in PillMessage.cpp; only these two read it)
    QString rawValue() const;
    // The case whose raw value is exactly `rawValue`; nothing for any other string.
    static std::optional<PillMessage> fromRawValue(const QString& rawValue);

    // True for the cases whose argument is a microphone name (micBackOn, micUsing): their text
    // gives way to a fallback when the name makes it too wide.
    bool takesDeviceName() const;

    // The text to show: this case's text with `argument` for its "%@". When that does not fit
    // the line and the argument is a microphone name, the fallback's text instead (unformatted);
    // otherwise the formatted text even when too wide.
    QString text(const QString& argument, PillMessage fallback) const;

    // The width of `text` in the system font of `size` points (medium weight at exactly 13,
    // regular otherwise), rounded up to a whole point.
    static double width(const QString& text, double size);
    // Whether `text` fits the message line: no line-break character and at most 300 points wide
    // at 13 points.
    static bool fits(const QString& text);
    // A text from outside (a service message), trimmed, when it fits; otherwise the fallback's
    // text. Shown as plain text by the views.
    static QString external(const QString& text, PillMessage fallback);

    static constexpr double lineFontSize = 13;
    static constexpr double lineMaxWidth = 300;

private:
    Case m_case;
};

} // namespace vq
