#include "dictionary/CorrectionWatcher.h"

#include "core/Characters.h"
#include "core/Shared.h"
#include "platform/Accessibility.h"
#include "platform/TerminalApps.h"

namespace vq {

namespace {

// Sets the flag when the frame that holds it ends, whichever way it ends.
struct SetOnEnd {
    Pending<bool> flag;
    ~SetOnEnd() { flag.set(true); }
};

struct KindRow {
    const char* kind;
    std::initializer_list<const char*> identities;
};

// Desktop ids, application ids and window classes, lower-cased, by kind; the first row that
// names one of the application's identities gives its kind.
const KindRow kKinds[] = {
    {"chat",
     {"slack",
      "com.slack.slack",
      "discord",
      "com.discordapp.discord",
      "signal",
      "signal-desktop",
      "org.signal.signal",
      "telegramdesktop",
      "org.telegram.desktop",
      "element",
      "im.riot.riot",
      "zoom",
      "us.zoom.zoom",
      "teams-for-linux",
      "skype",
      "com.skype.client",
      "mattermost",
      "com.mattermost.desktop",
      "zulip",
      "org.zulip.zulip",
      "hexchat",
      "io.github.hexchat",
      "pidgin",
      "org.gnome.fractal",
      "org.gnome.polari",
      "ferdium",
      "org.ferdium.ferdium",
      "whatsapp-for-linux"}},
    {"mail",
     {"thunderbird", "org.mozilla.thunderbird", "betterbird", "eu.betterbird.betterbird", "evolution",
      "org.gnome.evolution", "geary", "org.gnome.geary", "kmail", "kmail2", "org.kde.kmail2", "mailspring",
      "com.getmailspring.mailspring", "claws-mail"}},
    {"code",
     {"code", "code-oss", "codium", "vscodium", "com.visualstudio.code", "com.vscodium.codium", "zed", "dev.zed.zed",
      "sublime_text", "com.sublimetext.three", "org.gnome.builder", "kate", "org.kde.kate", "emacs", "gvim", "neovide",
      "github desktop", "io.github.shiftey.desktop"}},
    {"notes",
     {"obsidian",
      "md.obsidian.obsidian",
      "notion-app",
      "joplin",
      "net.cozic.joplin_desktop",
      "logseq",
      "com.logseq.logseq",
      "libreoffice",
      "libreoffice-writer",
      "org.libreoffice.libreoffice",
      "abiword",
      "com.abisource.abiword",
      "gedit",
      "org.gnome.gedit",
      "gnome-text-editor",
      "org.gnome.texteditor",
      "mousepad",
      "org.xfce.mousepad",
      "zim",
      "cherrytree",
      "org.gnome.notes",
      "bijiben"}},
    {"browser",
     {"firefox",
      "firefox-esr",
      "org.mozilla.firefox",
      "navigator",
      "google-chrome",
      "com.google.chrome",
      "chromium",
      "chromium-browser",
      "org.chromium.chromium",
      "brave-browser",
      "com.brave.browser",
      "microsoft-edge",
      "com.microsoft.edge",
      "vivaldi-stable",
      "com.vivaldi.vivaldi",
      "opera",
      "com.opera.opera",
      "epiphany",
      "org.gnome.epiphany",
      "librewolf",
      "io.gitlab.librewolf-community",
      "falkon",
      "org.kde.falkon"}},
};

} // namespace

QString CorrectionWatcher::nameOf(Reason reason)
{
    switch (reason) {
    case Reason::dictation: return QStringLiteral("dictation");
    case Reason::app: return QStringLiteral("app");
    case Reason::focus: return QStringLiteral("focus");
    case Reason::unreadable: return QStringLiteral("unreadable");
    case Reason::idle: return QStringLiteral("idle");
    case Reason::cap: return QStringLiteral("cap");
    }
    return {};
}

QString CorrectionWatcher::appKind(const std::optional<RunningApp>& app)
{
    if (!app)
        return QStringLiteral("other");
    QStringList lower;
    for (const QString& identity : app->identities)
        lower << identity.toLower();
    for (const KindRow& row : kKinds)
        for (const char* id : row.identities)
            if (lower.contains(QLatin1String(id)))
                return QString::fromLatin1(row.kind);
    for (const QString& identity : lower)
        if (identity.startsWith(QLatin1String("jetbrains-")) || identity.startsWith(QLatin1String("com.jetbrains.")))
            return QStringLiteral("code");
    return QStringLiteral("other");
}

CorrectionWatcher::CorrectionWatcher(Links links) : m(std::move(links)) { }

CorrectionWatcher::~CorrectionWatcher()
{
    m_life.cancel();
    m_watchToken.cancel();
}

CorrectionWatcher& CorrectionWatcher::shared() { return Shared<CorrectionWatcher>::get(); }

void CorrectionWatcher::link(Links links) { m.emplace(std::move(links)); }

void CorrectionWatcher::stopWatch()
{
    m_watchToken.cancel();
    QObject::disconnect(m_switchWatch);
    m_switchWatch = {};
}

void CorrectionWatcher::cancel(bool closing)
{
    stopWatch();
    if (closing)
        closeSession(Reason::dictation);
    else
        m_active.reset();
}

void CorrectionWatcher::arm(QString pastedText, std::optional<RunningApp> target)
{
    if (!m || !m->learn)
        return;
    cancel(true);
    if (pastedText.isEmpty() || !m->learning || !m->learning())
        return;
    std::optional<RunningApp> app = target ? target : m->workspace.frontApplication();
    const QString kind = appKind(app);
    m_watchToken = CancelToken();
    m_tasks.remove_if([](const auto& t) { return t.first.isReady(); });
    Pending<bool> done;
    m_tasks.emplace_back(watch(std::move(pastedText), kind, std::move(app), m_watchToken, done), done);
}

QCoro::Task<void> CorrectionWatcher::close()
{
    m_life.cancel();
    cancel(false);
    QList<Pending<bool>> running;
    for (const auto& t : m_tasks)
        running << t.second;
    for (const Pending<bool>& flag : running)
        co_await flag.wait();
}

QCoro::Task<std::optional<CorrectionWatcher::Session>>
CorrectionWatcher::open(QString pasted, QString kind, std::optional<RunningApp> app, CancelToken token)
{
    ++m_counts.sessions;
    // A terminal shows what was typed at its prompts: never read, like a password field.
    if (app && TerminalApps::contains(*app)) {
        ++m_counts.secure;
        co_return std::nullopt;
    }
    Accessibility::Request request;
    request.value = true;
    if (app && app->pid)
        request.frontPid = app->pid;
    Accessibility& accessibility = m->accessibility;
    const std::optional<Accessibility::Focus> focus = co_await accessibility.focused(request, token);
    if (token.isCancelled())
        co_return std::nullopt;
    if (!focus) {
        ++m_counts.unreadable;
        co_return std::nullopt;
    }
    if (focus->kind == Accessibility::Kind::secure) {
        ++m_counts.secure;
        co_return std::nullopt;
    }
    if (!focus->value) {
        ++m_counts.unreadable;
        m_log.info("Edit session: field unreadable (", m_counts.unreadable, " of ", m_counts.sessions, ")");
        co_return std::nullopt;
    }
    if (Characters::count(*focus->value) > kLargestField) {
        ++m_counts.tooLarge;
        co_return std::nullopt;
    }
    if (!focus->value->contains(pasted)) {
        ++m_counts.pasteMissing;
        co_return std::nullopt;
    }
    Session session;
    session.element = focus->identity;
    session.pid = request.frontPid;
    session.baseline = *focus->value;
    session.pasted = std::move(pasted);
    session.app = std::move(kind);
    session.latest = session.baseline;
    co_return session;
}

QCoro::Task<void> CorrectionWatcher::watch(QString pasted, QString kind, std::optional<RunningApp> app,
                                           CancelToken token, Pending<bool> done)
{
    // After every wait the token is looked at first: once it is cancelled, the watcher may be gone.
    SetOnEnd end{done};
    Clock& clock = m->clock;
    co_await sleepUnlessCancelled(kOpenDelayMs, token, clock);
    if (token.isCancelled())
        co_return;
    std::optional<Session> opened = co_await open(std::move(pasted), std::move(kind), std::move(app), token);
    if (token.isCancelled() || !opened)
        co_return;
    m_active = std::move(opened);
    m_switched = false;
    m_switchWatch = connect(&m->workspace, &Workspace::frontApplicationChanged, this, [this] { m_switched = true; });
    const qint64 hardStop = clock.monotonicMs() + kLongestSessionMs;
    qint64 quietUntil = clock.monotonicMs() + kQuietMs;
    Accessibility::Request request;
    request.value = true;
    request.frontPid = m_active->pid;
    Accessibility& accessibility = m->accessibility;
    for (;;) {
        co_await sleepUnlessCancelled(kPollMs, token, clock);
        if (token.isCancelled())
            co_return;
        if (m_switched) {
            closeSession(Reason::app);
            co_return;
        }
        const std::optional<Accessibility::Focus> focus = co_await accessibility.focused(request, token);
        if (token.isCancelled())
            co_return;
        // A moment without any focused element is no reason to stop.
        if (focus && focus->identity != m_active->element) {
            closeSession(Reason::focus);
            co_return;
        }
        if (focus) {
            if (focus->kind != Accessibility::Kind::text || !focus->value) {
                closeSession(Reason::unreadable);
                co_return;
            }
            if (*focus->value != m_active->latest) {
                m_active->latest = *focus->value;
                quietUntil = clock.monotonicMs() + kQuietMs;
            }
        }
        const qint64 now = clock.monotonicMs();
        if (now >= quietUntil) {
            closeSession(Reason::idle);
            co_return;
        }
        if (now >= hardStop) {
            closeSession(Reason::cap);
            co_return;
        }
    }
}

void CorrectionWatcher::closeSession(Reason reason)
{
    if (!m_active)
        return;
    Session session = std::move(*m_active);
    m_active.reset();
    stopWatch();
    m_tasks.remove_if([](const auto& t) { return t.first.isReady(); });
    Pending<bool> done;
    m_tasks.emplace_back(finish(std::move(session), reason, m_life, done), done);
}

QCoro::Task<void> CorrectionWatcher::finish(Session session, Reason reason, CancelToken life, Pending<bool> done)
{
    SetOnEnd end{done};
    // The field as the person left it, when it still has the focus; else the last reading.
    Accessibility::Request request;
    request.value = true;
    request.frontPid = session.pid;
    Accessibility& accessibility = m->accessibility;
    const std::optional<Accessibility::Focus> focus = co_await accessibility.focused(request, life);
    if (life.isCancelled())
        co_return;
    const bool stillThere = focus && focus->identity == session.element && focus->kind == Accessibility::Kind::text &&
        focus->value;
    const QList<EditPair> pairs = EditPairs::pairs(session.baseline, stillThere ? *focus->value : session.latest,
                                                   session.pasted);
    const QString kind = session.app;
    if (pairs.isEmpty()) {
        ++m_counts.unchanged;
    } else {
        ++m_counts.sent;
        m_counts.pairs += int(pairs.size());
    }
    m_log.info("Edit session closed (", nameOf(reason), "): ", pairs.size(), " pair(s), app ", kind,
               ". Totals: sessions ", m_counts.sessions, ", sent ", m_counts.sent, ", pairs ", m_counts.pairs,
               ", unchanged ", m_counts.unchanged, ", unreadable ", m_counts.unreadable, ", secure ", m_counts.secure,
               ", paste missing ", m_counts.pasteMissing, ", too large ", m_counts.tooLarge);
    // The texts of the session go no further than the pairs.
    session = {};
    if (pairs.isEmpty())
        co_return;
    // Copies: the links may be replaced while the answer is on its way.
    const auto learn = m->learn;
    const auto refreshTerms = m->refreshTerms;
    const auto learned = co_await learn(pairs, kind);
    if (life.isCancelled())
        co_return;
    // A failure counts as nothing learned: the pairs are dropped without a retry.
    if (learned.ok() && !learned.value().isEmpty() && refreshTerms)
        co_await refreshTerms();
}

} // namespace vq
