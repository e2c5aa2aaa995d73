/*
 * Ties each message case to its text key and turns it into a line that suits the pill. The wire
 * table is the one source: rawValue reads it, caseName and takesDeviceName work on the string it
 * gives, and fromRawValue looks it up the other way. text and external both measure their result
 * with fits and turn to a fallback case's text when it is too wide or broken over lines, though
 * text does so only for device names.
 */
#include "pill/messages/PillMessage.h"

#include "core/Localized.h"
#include "core/WireValue.h"
#include "kit/TextMeasure.h"

#include <QtGlobal>

#include <cmath>

namespace vq {

// Each raw value is the key of the message's text.
template <>
struct WireTable<PillMessage> {
    static constexpr const char* name = "pill message";
    // The whole string is the key, " %@" included, so the translations must use the same spelling.
    // QT_TRID_NOOP only marks the literal for extraction and leaves it unchanged. A new case needs
    // its own row here.
    static constexpr WireRow<PillMessage> rows[] = {
        {PillMessage::outage, QT_TRID_NOOP("pill.msg.outage")},
        {PillMessage::updating, QT_TRID_NOOP("pill.msg.updating")},
        {PillMessage::nothingDictatedYet, QT_TRID_NOOP("pill.msg.nothingDictatedYet")},
        {PillMessage::dailyLimit, QT_TRID_NOOP("pill.msg.dailyLimit %@")},
        {PillMessage::dailyLimitTomorrow, QT_TRID_NOOP("pill.msg.dailyLimitTomorrow %@")},
        {PillMessage::dailyLimitEveryone, QT_TRID_NOOP("pill.msg.dailyLimitEveryone")},
        {PillMessage::pasteCopied, QT_TRID_NOOP("pill.msg.pasteCopied")},
        {PillMessage::updatePaused, QT_TRID_NOOP("pill.msg.updatePaused")},
        {PillMessage::noSpeech, QT_TRID_NOOP("pill.msg.noSpeech")},
        {PillMessage::savedToHistory, QT_TRID_NOOP("pill.msg.savedToHistory")},
        {PillMessage::translateUnavailable, QT_TRID_NOOP("pill.msg.translateUnavailable")},
        {PillMessage::micDenied, QT_TRID_NOOP("pill.msg.micDenied")},
        {PillMessage::micTooQuiet, QT_TRID_NOOP("pill.msg.micTooQuiet")},
        {PillMessage::micNoSound, QT_TRID_NOOP("pill.msg.micNoSound")},
        {PillMessage::micDead, QT_TRID_NOOP("pill.msg.micDead")},
        {PillMessage::micNotFound, QT_TRID_NOOP("pill.msg.micNotFound")},
        {PillMessage::micNotResponding, QT_TRID_NOOP("pill.msg.micNotResponding")},
        {PillMessage::micWontStart, QT_TRID_NOOP("pill.msg.micWontStart")},
        {PillMessage::micBackOn, QT_TRID_NOOP("pill.msg.micBackOn %@")},
        {PillMessage::micUsing, QT_TRID_NOOP("pill.msg.micUsing %@")},
        {PillMessage::micNoneConnected, QT_TRID_NOOP("pill.msg.micNoneConnected")},
        {PillMessage::micSwitched, QT_TRID_NOOP("pill.msg.micSwitched")},
        {PillMessage::signInToDictate, QT_TRID_NOOP("pill.msg.signInToDictate")},
        {PillMessage::sessionExpired, QT_TRID_NOOP("pill.msg.sessionExpired")},
        {PillMessage::proofreadSelectText, QT_TRID_NOOP("pill.msg.proofreadSelectText")},
        {PillMessage::proofreadTooLong, QT_TRID_NOOP("pill.msg.proofreadTooLong")},
        {PillMessage::proofreadEnglishOnly, QT_TRID_NOOP("pill.msg.proofreadEnglishOnly")},
        {PillMessage::proofreadFailed, QT_TRID_NOOP("pill.msg.proofreadFailed")},
        {PillMessage::copiedInstead, QT_TRID_NOOP("pill.msg.copiedInstead")},
        {PillMessage::transformSelectText, QT_TRID_NOOP("pill.msg.transformSelectText")},
        {PillMessage::diskFull, QT_TRID_NOOP("pill.msg.diskFull")},
    };
};

namespace {

constexpr QLatin1String kKeyPrefix("pill.msg.");

// The line-break characters a message line cannot hold.
bool isLineBreak(char32_t c)
{
    switch (c) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
    }
}

} // namespace

const QList<PillMessage>& PillMessage::allCases()
{
    static const QList<PillMessage> all = [] {
        QList<PillMessage> list;
        // Counts on the cases running from 0 without gaps and on diskFull being the last, since
        // caseCount is derived from it; a case declared after diskFull would be left out.
        for (int i = 0; i < caseCount; ++i)
            list.append(PillMessage(Case(i)));
        return list;
    }();
    return all;
}

QString PillMessage::rawValue() const { return toWire(*this); }

QString PillMessage::caseName() const
{
    // For "pill.msg.micBackOn %@" the 9 characters of the prefix go first, leaving "micBackOn %@",
    // and the cut at the blank gives "micBackOn". A key without an argument has no blank and is
    // returned whole.
    QString name = rawValue().mid(kKeyPrefix.size());
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    return blank < 0 ? name : name.left(blank);
}

std::optional<PillMessage> PillMessage::fromRawValue(const QString& rawValue)
{
    return fromWire<PillMessage>(rawValue);
}

bool PillMessage::takesDeviceName() const
{
    // The daily limits are ruled out by name because their argument is a time. Another case with
    // "%@" would count as taking a device name unless it is ruled out here too.
    return rawValue().contains(QLatin1String("%@")) && m_case != dailyLimit && m_case != dailyLimitTomorrow;
}

QString PillMessage::text(const QString& argument, PillMessage fallback) const
{
    const QString formatted = localized(rawValue(), {argument});
    if (fits(formatted) || !takesDeviceName())
        return formatted;
    // The fallback's width is not checked and no argument is filled in, so it should be a short
    // case without "%@".
    return localized(fallback.rawValue());
}

double PillMessage::width(const QString& text, double size)
{
    // The exact comparison holds for fits, which passes lineFontSize itself; a size of 13.5 is
    // measured in the regular weight.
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
    // The limit is inclusive: a text 300 points wide fits, and one of 301 does not.
    return width(text, lineFontSize) <= lineMaxWidth;
}

QString PillMessage::external(const QString& text, PillMessage fallback)
{
    // Trimming comes before the check, so a line break at either end does no harm, while one
    // between words sends the text to the fallback. A text of blanks alone becomes empty and takes
    // the fallback as well.
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && fits(trimmed))
        return trimmed;
    return localized(fallback.rawValue());
}

} // namespace vq
