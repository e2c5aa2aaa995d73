/*
 * Ties each message case to its text key and decides whether a text fits the message line. The key
 * table is indexed by case number, and raw values, short names and the reverse lookup all come
 * from it. Texts filled with a device name and texts from outside go through the same fit test and
 * give way to a fallback case's text when they fail it.
 */
#include "pill/PillMessage.h"

#include "app/TextMeasure.h"
#include "core/Localized.h"

#include <QtGlobal>

#include <array>
#include <cmath>

namespace vq {

namespace {

// Raw values in case order; each is the key of the message's text.
constexpr std::array<const char*, PillMessage::caseCount> kRawValues = {
    QT_TRID_NOOP("pill.msg.outage"),
    QT_TRID_NOOP("pill.msg.updating"),
    QT_TRID_NOOP("pill.msg.nothingDictatedYet"),
    QT_TRID_NOOP("pill.msg.dailyLimit %@"),
    QT_TRID_NOOP("pill.msg.dailyLimitTomorrow %@"),
    QT_TRID_NOOP("pill.msg.dailyLimitEveryone"),
    QT_TRID_NOOP("pill.msg.pasteCopied"),
    QT_TRID_NOOP("pill.msg.updatePaused"),
    QT_TRID_NOOP("pill.msg.noSpeech"),
    QT_TRID_NOOP("pill.msg.savedToHistory"),
    QT_TRID_NOOP("pill.msg.translateUnavailable"),
    QT_TRID_NOOP("pill.msg.micDenied"),
    QT_TRID_NOOP("pill.msg.micTooQuiet"),
    QT_TRID_NOOP("pill.msg.micNoSound"),
    QT_TRID_NOOP("pill.msg.micDead"),
    QT_TRID_NOOP("pill.msg.micNotFound"),
    QT_TRID_NOOP("pill.msg.micNotResponding"),
    QT_TRID_NOOP("pill.msg.micWontStart"),
    QT_TRID_NOOP("pill.msg.micBackOn %@"),
    QT_TRID_NOOP("pill.msg.micUsing %@"),
    QT_TRID_NOOP("pill.msg.micNoneConnected"),
    QT_TRID_NOOP("pill.msg.micSwitched"),
    QT_TRID_NOOP("pill.msg.signInToDictate"),
    QT_TRID_NOOP("pill.msg.sessionExpired"),
    QT_TRID_NOOP("pill.msg.proofreadSelectText"),
    QT_TRID_NOOP("pill.msg.proofreadTooLong"),
    QT_TRID_NOOP("pill.msg.proofreadEnglishOnly"),
    QT_TRID_NOOP("pill.msg.proofreadFailed"),
    QT_TRID_NOOP("pill.msg.copiedInstead"),
    QT_TRID_NOOP("pill.msg.transformSelectText"),
};

constexpr QLatin1String kKeyPrefix("pill.msg.");

// The line-break characters a message line cannot hold.
bool isLineBreak(char32_t c)
{
    switch (c) {
    case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0085: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace

const QList<PillMessage>& PillMessage::allCases()
{
    // Built once, on the first call, so the returned reference stays valid for the rest of the
    // run.
    static const QList<PillMessage> all = [] {
        QList<PillMessage> list;
        for (int i = 0; i < caseCount; ++i)
            list.append(PillMessage(Case(i)));
        return list;
    }();
    return all;
}

QString PillMessage::rawValue() const
{
    return QString::fromLatin1(kRawValues[m_case]);
}

QString PillMessage::caseName() const
{
    // "pill.msg.dailyLimit %@" loses its nine-character prefix, then everything from the blank on,
    // which leaves "dailyLimit".
    QString name = rawValue().mid(kKeyPrefix.size());
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    return blank < 0 ? name : name.left(blank);
}

std::optional<PillMessage> PillMessage::fromRawValue(const QString& rawValue)
{
    for (int i = 0; i < caseCount; ++i) {
        // The match is exact, placeholder included: "pill.msg.micUsing" without its " %@" finds
        // nothing.
        if (rawValue == QLatin1String(kRawValues[i]))
            return PillMessage(Case(i));
    }
    return std::nullopt;
}

bool PillMessage::takesDeviceName() const
{
    // The two daily limit texts hold a placeholder too, but not for a device name, so text()
    // returns them even when they are too long.
    return rawValue().contains(QLatin1String("%@")) && m_case != dailyLimit
        && m_case != dailyLimitTomorrow;
}

QString PillMessage::text(const QString& argument, PillMessage fallback) const
{
    const QString formatted = localized(rawValue(), {argument});
    if (fits(formatted) || !takesDeviceName())
        return formatted;
    // Localized without an argument, so the fallback should be a case whose text has no
    // placeholder.
    return localized(fallback.rawValue());
}

double PillMessage::width(const QString& text, double size)
{
    // Only a size exactly equal to lineFontSize is measured in medium; another size counts as
    // regular.
    const FontWeight weight = size == lineFontSize ? FontWeight::medium : FontWeight::regular;
    return TextMeasure::points(text, size, weight);
}

bool PillMessage::fits(const QString& text)
{
    // Every line-break character begins a character of its own (or, for CR LF, the CR does), so
    // looking at every code point finds the same texts as looking at each character's first.
    for (char32_t c : text.toUcs4()) {
        if (isLineBreak(c))
            return false;
    }
    return width(text, lineFontSize) <= lineMaxWidth;
}

QString PillMessage::external(const QString& text, PillMessage fallback)
{
    // Trimming comes before the fit test, so a trailing newline does no harm, while one inside the
    // text brings the fallback.
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && fits(trimmed))
        return trimmed;
    return localized(fallback.rawValue());
}

} // namespace vq
