#include "delivery/PasteKeystroke.h"

#include "delivery/FocusedField.h"
#include "platform/Accessibility.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace vq {

namespace PasteKeystroke {

namespace {

// Window classes and desktop ids of the common terminal emulators, lower-cased.
constexpr const char* kTerminals[] = {
    "xterm", "uxterm", "rxvt", "urxvt", "urxvt-unicode", "gnome-terminal", "gnome-terminal-server",
    "org.gnome.terminal", "org.gnome.console", "kgx", "konsole", "org.kde.konsole", "xfce4-terminal",
    "terminator", "tilix", "com.gexperts.tilix", "alacritty", "kitty", "wezterm", "org.wezfurlong.wezterm",
    "st", "st-256color", "lxterminal", "qterminal", "mate-terminal", "sakura", "guake", "tilda",
    "terminology", "foot", "cool-retro-term", "deepin-terminal", "io.elementary.terminal", "yakuake",
    "x-terminal-emulator", "eterm", "roxterm", "termite", "hyper", "tabby", "blackbox", "com.raggesilver.blackbox",
};

} // namespace

bool isTerminal(const RunningApp& app)
{
    for (const QString& identity : app.identities) {
        const QString lower = identity.toLower();
        for (const char* t : kTerminals)
            if (lower == QLatin1String(t))
                return true;
    }
    return false;
}

KeyInjector::Chord chordFor(bool terminal)
{
    return {U'v', quint8(KeyInjector::control | (terminal ? KeyInjector::shift : 0))};
}

QString chordName(bool terminal) { return terminal ? QStringLiteral("Ctrl+Shift+V") : QStringLiteral("Ctrl+V"); }

QString forTerminal(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QLatin1Char('\n') || text[end - 1] == QLatin1Char('\r')
                       || text[end - 1] == QChar(0x2028) || text[end - 1] == QChar(0x2029)
                       || text[end - 1] == QChar(0x85)))
        --end;
    return text.left(end);
}

} // namespace PasteKeystroke

BounceWatch::BounceWatch() { QCoreApplication::instance()->installEventFilter(this); }

BounceWatch::~BounceWatch()
{
    if (auto* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool BounceWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_V && (key->modifiers() & Qt::ControlModifier)) {
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
                m_seen = true;
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QCoro::Task<void> LandingCheck::post(bool terminal, CancelToken token)
{
    const auto result = co_await m.injector.type(PasteKeystroke::chordFor(terminal), token);
    if (result.error != KeyInjector::Error::none)
        m_log.error("Could not type the paste chord (", int(result.error), ")");
}

QCoro::Task<LandingCheck::Result> LandingCheck::run(Input in, CancelToken token)
{
    using PasteRoute::Landing;
    const std::optional<qint64> pid = in.wanted && in.wanted->pid ? std::optional<qint64>(in.wanted->pid) : std::nullopt;
    const auto before = co_await FocusedField::probe(m.accessibility, pid);
    std::optional<BounceWatch> watch;
    if (in.watchForBounces && !bounceSource)
        watch.emplace();
    auto bounced = [&] { return bounceSource ? bounceSource() : (watch && watch->take()); };

    co_await post(in.terminal, token);
    m_log.notice("paste ", in.origin, ": ", PasteKeystroke::chordName(in.terminal), " posted to ", in.targetName,
                 ", field before ", !before ? "unreadable" : before->value ? "readable" : "no value");

    const QString sig = PasteRoute::signature(in.text);
    qint64 deadline = m.clock.monotonicMs() + kWindowMs;
    Result result;
    for (;;) {
        co_await sleepUnlessCancelled(kTickMs, token, m.clock);
        if (in.watchForBounces && bounced()) {
            m_log.notice("paste ", in.origin, ": ", PasteKeystroke::chordName(in.terminal), " came back to us (",
                         result.bounces + 1, "), ", m.clock.monotonicMs() - in.writtenAtMs, " ms after the call");
            if (result.bounces == int(PasteRoute::bounceRetryDelaysMs.size())) {
                result.landing = Landing::bounced;
                result.bounces += 1;
                break;
            }
            if (in.wanted)
                m.workspace.activate(*in.wanted);
            co_await sleepUnlessCancelled(PasteRoute::bounceRetryDelaysMs[size_t(result.bounces)], token, m.clock);
            co_await post(in.terminal, token);
            deadline = m.clock.monotonicMs() + kWindowMs;
            result.bounces += 1;
            continue;
        }
        const qint64 now = m.clock.monotonicMs();
        const auto probe = co_await FocusedField::probe(m.accessibility, pid);
        result.landing = PasteRoute::candidate(sig, before, probe);
        if (result.landing == Landing::confirmed || now >= deadline)
            break;
    }
    if (watch) {
        co_await sleepUnlessCancelled(kMonitorLingerMs, token, m.clock);
        watch.reset();
    }
    co_return result;
}

} // namespace vq
