#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

#include <QWindow>

namespace vq {

enum class MainTab { home, coach, dictionary, style, transforms };

// Placeholder until the main window is built: one empty window titled "Voxquill". It announces
// when it opens and closes (the taskbar presence follows).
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
    // Opens the window behind the front application, without taking the focus.
    void showBehind();
    // Whether the window is open (or being opened).
    bool isOpen() const { return m_open; }

signals:
    void openChanged(bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOpen(bool open);

    std::unique_ptr<QWindow> m_window;
    bool m_open = false;
};

} // namespace vq
