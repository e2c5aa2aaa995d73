#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

#include <QWindow>

namespace vq {

enum class MainTab { home, coach, dictionary, style, transforms };

// Placeholder until the main window is built: one empty window titled "Voxquill" that keeps
// the taskbar presence in step with it.
class MainWindowController : public QObject {
    Q_OBJECT
public:
    static MainWindowController& shared();
    ~MainWindowController() override;

    // The one main window; none until made.
    QWindow* window() const;
    void makeWindowIfNeeded();
    // Brings the window forward (the tab is not used yet).
    void show(std::optional<MainTab> tab = std::nullopt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QWindow> m_window;
};

} // namespace vq
