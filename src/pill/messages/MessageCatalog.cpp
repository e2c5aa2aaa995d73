/*
 * Defines what each pill message does: its severity, its effect on the take, how it goes away, its
 * controls, its action and its line count. def() looks a message up in a table built once, by its
 * numeric value, while detail() builds the optional card for a message on each call.
 * settingsPlace() works from that card rather than from the table, so the button's title key ties
 * the two together. Texts are held as translation keys, not as words to show.
 */
#include "pill/messages/MessageCatalog.h"

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace vq {

MessageExits::MessageExits(std::initializer_list<MessageExit> exits) : m_exits(exits)
{
    // std::unique removes only neighbouring duplicates, so the sort has to come first. It also
    // makes the order in which a row writes its exits irrelevant: dismiss then timeout gives the
    // same list as timeout then dismiss.
    std::sort(m_exits.begin(), m_exits.end());
    m_exits.erase(std::unique(m_exits.begin(), m_exits.end()), m_exits.end());
}

QString messageActionName(MessageAction action)
{
    switch (action) {
    case MessageAction::retry: return QStringLiteral("retry");
    case MessageAction::openSettings: return QStringLiteral("openSettings");
    case MessageAction::signIn: return QStringLiteral("signIn");
    case MessageAction::update: return QStringLiteral("update");
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler that
    // checks switches can point out a new action left without a name.
    return {};
}

QString messageActionKey(MessageAction action)
{
    // Spelled out (rather than built from the name) so the key check finds them.
    switch (action) {
    // QT_TRID_NOOP leaves the literal as it is and marks it for Qt's translation tools, which need
    // to see the whole id in the source.
    case MessageAction::retry: return QStringLiteral(QT_TRID_NOOP("pill.msgAction.retry"));
    case MessageAction::openSettings: return QStringLiteral(QT_TRID_NOOP("pill.msgAction.openSettings"));
    case MessageAction::signIn: return QStringLiteral(QT_TRID_NOOP("pill.msgAction.signIn"));
    case MessageAction::update: return QStringLiteral(QT_TRID_NOOP("pill.msgAction.update"));
    }
    return {};
}

std::optional<double> MessageDef::timeout() const
{
    // Stays empty when no exit is a timeout, which is different from a timeout of 0. For
    // `updating` the result is 8; for `outage`, which has only dismiss and cleared exits, it is
    // none.
    std::optional<double> smallest;
    for (const MessageExit& exit : exits) {
        if (exit.kind() == MessageExit::Kind::timeout && (!smallest || exit.seconds() < *smallest))
            smallest = exit.seconds();
    }
    return smallest;
}

// Independent of timeout(): `dailyLimit` lists both exits, so it is sticky and still has a timeout
// of 8 seconds, while `updatePaused` is sticky with no timeout at all.
bool MessageDef::sticky() const { return exits.contains(MessageExit::dismiss()); }

std::optional<QString> MessageDef::detailKey() const
{
    // Only rows with a line count of 2 have a second line to fill, in this table `outage` and
    // `updatePaused`. Raising another row to 2 makes this return a key, which then needs a text.
    if (lines != 2)
        return std::nullopt;
    return QStringLiteral("pill.msgDetail.") + id.caseName();
}

namespace {

using P = PillMessage;
using E = MessageExit;
using S = MessageSignal;
using A = MessageAction;
// Short names for the severities, so that each table row stays on one line.
constexpr MessageSeverity error = MessageSeverity::error;
constexpr MessageSeverity notice = MessageSeverity::notice;

// Wraps the raw number written in a row; the same number in two rows means the same controls.
MessageControls controls(int raw) { return MessageControls::fromInt(raw); }

// The rows in case order.
std::vector<MessageDef> makeRows()
{
    // The two ending effects differ only in the flag given to end(), so choosing the wrong name in
    // a row changes how the take ends without any compile error.
    const TakeEffect endCopying = TakeEffect::end(true);
    const TakeEffect endPlain = TakeEffect::end(false);
    // Each row with this effect also lists E::takeEnds(), so the message goes when the take it
    // accompanies does. A new row of this sort needs that exit too.
    const TakeEffect continues = TakeEffect::continueTake();
    const TakeEffect blocks = TakeEffect::blockStart();
    // Rows with this effect have no take whose end could clear them, and each one lists a timeout.
    const TakeEffect outside = TakeEffect::outsideTake();
    // An empty optional for rows that offer no action.
    const std::optional<A> none;
    // clang-format off
    return {
        {P::outage,               error,  endCopying, {E::dismiss(), E::cleared(S::serverUp)},        controls(0),  A::retry,        2},
        {P::updating,             notice, endCopying, {E::cleared(S::serverUp), E::timeout(8)},       controls(0),  none,            1},
        {P::nothingDictatedYet,   notice, outside,    {E::timeout(2.5)},                              controls(0),  none,            1},
        {P::dailyLimit,           error,  blocks,     {E::dismiss(), E::timeout(8)},                  controls(0),  none,            1},
        {P::dailyLimitTomorrow,   error,  blocks,     {E::dismiss(), E::timeout(8)},                  controls(0),  none,            1},
        {P::dailyLimitEveryone,   error,  blocks,     {E::dismiss(), E::timeout(8)},                  controls(0),  none,            1},
        {P::pasteCopied,          notice, endCopying, {E::dismiss(), E::timeout(5)},                  controls(0),  none,            1},
        {P::updatePaused,         error,  endPlain,   {E::dismiss()},                                 controls(0),  A::update,       2},
        {P::noSpeech,             error,  endPlain,   {E::timeout(4)},                                controls(0),  none,            1},
        {P::savedToHistory,       notice, endPlain,   {E::timeout(4)},                                controls(0),  none,            1},
        {P::translateUnavailable, notice, continues,  {E::timeout(2.5), E::takeEnds()},               controls(15), none,            1},
        {P::micDenied,            error,  blocks,     {E::dismiss()},                                 controls(0),  A::openSettings, 1},
        {P::micTooQuiet,          notice, endPlain,   {E::timeout(4)},                                controls(1),  none,            1},
        {P::micNoSound,           error,  endPlain,   {E::dismiss(), E::timeout(6)},                  controls(1),  none,            1},
        {P::micDead,              error,  continues,  {E::cleared(S::soundDetected), E::takeEnds()},  controls(13), none,            1},
        {P::micNotFound,          error,  blocks,     {E::cleared(S::micReconnected), E::timeout(6)}, controls(1),  none,            1},
        {P::micNotResponding,     error,  blocks,     {E::dismiss(), E::timeout(6)},                  controls(1),  none,            1},
        {P::micWontStart,         error,  blocks,     {E::dismiss(), E::cleared(S::micReconnected)},  controls(1),  none,            1},
        {P::micBackOn,            notice, continues,  {E::timeout(2.5), E::takeEnds()},               controls(15), none,            1},
        {P::micUsing,             notice, continues,  {E::timeout(2.5), E::takeEnds()},               controls(15), none,            1},
        {P::micNoneConnected,     error,  blocks,     {E::cleared(S::micReconnected), E::dismiss()},  controls(1),  none,            1},
        {P::micSwitched,          notice, continues,  {E::timeout(2.5), E::takeEnds()},               controls(15), none,            1},
        {P::signInToDictate,      error,  blocks,     {E::dismiss(), E::cleared(S::signedIn)},        controls(0),  A::signIn,       1},
        {P::sessionExpired,       error,  endCopying, {E::dismiss(), E::cleared(S::signedIn)},        controls(0),  A::signIn,       1},
        {P::proofreadSelectText,  notice, outside,    {E::timeout(2.5)},                              controls(0),  none,            1},
        {P::proofreadTooLong,     notice, outside,    {E::timeout(3.5)},                              controls(0),  none,            1},
        {P::proofreadEnglishOnly, notice, outside,    {E::timeout(3.5)},                              controls(0),  none,            1},
        {P::proofreadFailed,      error,  outside,    {E::dismiss(), E::timeout(6)},                  controls(0),  A::retry,        1},
        {P::copiedInstead,        notice, outside,    {E::timeout(4)},                                controls(0),  none,            1},
        {P::transformSelectText,  notice, outside,    {E::timeout(2.5)},                              controls(0),  none,            1},
        {P::diskFull,             error,  endPlain,   {E::dismiss(), E::timeout(8)},                  controls(0),  none,            1},
    };
    // clang-format on
}

} // namespace

// The returned reference stays valid for the rest of the program, because the table is a
// function-local static, built on the first call and not changed afterwards.
const MessageDef& MessageCatalog::def(PillMessage message)
{
    static const std::vector<MessageDef> rows = makeRows();
    // The message's value is the row's position, with no search and no range check. Rows must
    // therefore stay in the same order as the PillMessage cases, one for each: a row left out or
    // swapped would give later messages the wrong severity, exits and action. The id inside the
    // row is not compared here.
    return rows[size_t(message.value())];
}

std::optional<RichDetail> MessageCatalog::detail(PillMessage message)
{
    // The ids passed in are plain Latin-1 literals, each wrapped in QT_TRID_NOOP at its place of
    // use so that the translation tools can find it.
    const auto key = [](const char* k) { return QString::fromLatin1(k); };
    const auto symbol = [](const char* s) { return std::optional<QString>(QString::fromLatin1(s)); };
    const std::optional<QString> noTitle;
    switch (message.value()) {
    case P::outage:
        return RichDetail{symbol("icloud.slash"),
                          key(QT_TRID_NOOP("pill.detail.outage.title")),
                          key(QT_TRID_NOOP("pill.detail.outage.body")),
                          std::nullopt,
                          {}};
    case P::pasteCopied:
        return RichDetail{symbol("doc.on.clipboard"),
                          key(QT_TRID_NOOP("pill.detail.pasteCopied.title")),
                          key(QT_TRID_NOOP("pill.detail.pasteCopied.body")),
                          std::nullopt,
                          {}};
    case P::noSpeech:
        return RichDetail{
            symbol("waveform.slash"), noTitle, key(QT_TRID_NOOP("pill.detail.noSpeech.body")), std::nullopt, {}};
    case P::savedToHistory:
        return RichDetail{symbol("clock.arrow.circlepath"),
                          noTitle,
                          key(QT_TRID_NOOP("pill.detail.savedToHistory.body")),
                          std::nullopt,
                          {}};
    // Takes its texts from the translate tooltip's keys, so a change to those words shows in both
    // places. The button has its own title key and so is not found by settingsPlace().
    case P::translateUnavailable:
        return RichDetail{symbol("translate"),
                          key(QT_TRID_NOOP("translate.tooltip.unavailable.title")),
                          key(QT_TRID_NOOP("translate.tooltip.unavailable.body")),
                          std::nullopt,
                          {{key(QT_TRID_NOOP("translate.tooltip.unavailable.link")),
                            DetailAction::open(DetailPlace::spokenLanguages)}}};
    // The button must keep the openSettings action's title key, since settingsPlace() recognises
    // it by that key. With another title the card would still work, but settingsPlace() would
    // return none for this message.
    case P::micDenied:
        return RichDetail{symbol("lock.shield"),
                          noTitle,
                          key(QT_TRID_NOOP("pill.detail.micDenied.body")),
                          std::nullopt,
                          {{messageActionKey(MessageAction::openSettings),
                            DetailAction::open(DetailPlace::systemMicrophonePrivacy)}}};
    // Three messages share one card, with a microphone picker and a button to the microphone
    // settings. That button is an open action too, but its title key is different, so
    // settingsPlace() passes over it.
    case P::micTooQuiet:
    case P::micNoSound:
    case P::micDead:
        return RichDetail{
            symbol("mic.slash"),
            key(QT_TRID_NOOP("pill.detail.noSound.title")),
            key(QT_TRID_NOOP("pill.detail.noSound.body")),
            DetailControl::microphonePicker,
            {{key(QT_TRID_NOOP("pill.detail.micSettings")), DetailAction::open(DetailPlace::microphone)}}};
    // These offer the picker alone, with no button.
    case P::micNotFound:
    case P::micNotResponding:
    case P::micWontStart:
    case P::micNoneConnected:
        return RichDetail{symbol("mic.badge.xmark"),
                          noTitle,
                          key(QT_TRID_NOOP("pill.detail.micMissing.body")),
                          DetailControl::microphonePicker,
                          {}};
    // The button carries the same title key as the message's own sign-in action, so both read
    // alike.
    case P::sessionExpired:
        return RichDetail{symbol("person.crop.circle.badge.exclamationmark"),
                          noTitle,
                          key(QT_TRID_NOOP("pill.detail.sessionExpired.body")),
                          std::nullopt,
                          {{messageActionKey(MessageAction::signIn), DetailAction::signIn()}}};
    // Having no card is a normal result, so callers have to test for it. A new message gets none
    // until a case is added above.
    default: return std::nullopt;
    }
}

std::optional<DetailAction> MessageCatalog::settingsPlace(PillMessage message)
{
    // For `micDenied` the card has one button, its key matches and its kind is open, so the result
    // is the system microphone privacy place. For `micDead` the card exists but no key matches,
    // and for `dailyLimit` there is no card; both give none.
    const std::optional<RichDetail> card = detail(message);
    if (!card)
        return std::nullopt;
    const QString key = messageActionKey(MessageAction::openSettings);
    // Both tests are needed: the key picks out the settings button, and the kind makes sure the
    // returned action has a place to open. The first match wins.
    for (const DetailButton& button : card->buttons)
        if (button.titleKey == key && button.action.kind() == DetailAction::Kind::open)
            return button.action;
    return std::nullopt;
}

} // namespace vq
