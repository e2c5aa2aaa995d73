#include "dictation/DictationSession.h"

#include "app/Settings.h"
#include "dictation/AccessibilityPermission.h"

namespace vq {

DictationSession::DictationSession(std::shared_ptr<EventSource> source) : m_hotkey(std::move(source)) {}

DictationSession::~DictationSession() = default;

void DictationSession::start()
{
    m_hotkey.onEvent = [this](const HotkeyMonitor::Event& event) { handle(event); };
    applyBindings();
    // Settings announce a change before storing it: the queued call reads the stored value.
    connect(&Settings::shared(), &Settings::willChange, this, &DictationSession::applyBindings, Qt::QueuedConnection);
    installTapWhenPermitted();
}

void DictationSession::handle(const HotkeyMonitor::Event& event)
{
    // The take engine is not built yet; the tap's trace line is all a gesture leaves for now.
    Q_UNUSED(event);
}

void DictationSession::applyBindings()
{
    const Settings& settings = Settings::shared();
    HotkeyMonitor::Bindings bindings;
    bindings.dictate = settings.dictation();
    bindings.pasteAgain = settings.pasteAgain();
    bindings.handsFree = settings.handsFree();
    bindings.toggleTranslate = settings.toggleTranslate();
    bindings.proofread = settings.proofread();
    const std::pair<TransformKind, const QList<Shortcut>&> transforms[] = {
        {TransformKind::polish, settings.polish()},
        {TransformKind::prompt, settings.promptTransform()},
        {TransformKind::nativize, settings.nativize()},
    };
    for (const auto& [kind, list] : transforms)
        if (!list.isEmpty())
            bindings.transforms.emplace(kind, list);
    m_hotkey.setBindings(bindings);
}

void DictationSession::installTapWhenPermitted()
{
    AccessibilityPermission& permission = AccessibilityPermission::shared();
    disconnect(m_tapInstall);
    if (!permission.hasAnswered()) {
        // The desktop answers asynchronously; the rule below needs its answer, not the default.
        m_tapInstall = connect(&permission, &AccessibilityPermission::answered, this,
                               &DictationSession::installTapWhenPermitted, Qt::SingleShotConnection);
        return;
    }
    if (permission.isGranted() && m_hotkey.start())
        return;
    m_logger.info("Event tap unavailable; waiting for Accessibility grant");
    m_tapInstall = connect(&permission, &AccessibilityPermission::isGrantedChanged, this, [this](bool granted) {
        if (!granted || !m_hotkey.start())
            return; // a failed start waits for the next grant
        m_logger.info("Accessibility granted; event tap installed");
        disconnect(m_tapInstall);
    });
}

} // namespace vq
