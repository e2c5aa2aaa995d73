#pragma once

#include "pill/bar/BarAnchor.h"
#include "pill/bar/FloatBarApp.h"
#include "style/FormattingLevel.h"
#include "style/WritingStyle.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

class KeyLayout;
class BarSettings;
class CoachSettings;
class ShortcutSettings;
class StyleSettings;

// The bar's quick settings: the writing style of the application in front, the cleanup level,
// coaching, where the bar rests, and which of the sheet's drawers is open. Every choice is written
// into the settings at once, which store it; the model keeps no copy and follows every change of
// the settings. The application in front is handed in as it changes (setApp). Main thread.
class QuickSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the bar's sheets.")
    Q_PROPERTY(QString header READ header NOTIFY appChanged)
    Q_PROPERTY(QString appId READ appId NOTIFY appChanged)
    Q_PROPERTY(QStringList toneTitles READ toneTitles NOTIFY appChanged)
    Q_PROPERTY(int toneIndex READ toneIndex NOTIFY toneChanged)
    Q_PROPERTY(QStringList cleanupTitles READ cleanupTitles CONSTANT)
    Q_PROPERTY(int cleanupIndex READ cleanupIndex NOTIFY cleanupChanged)
    Q_PROPERTY(QString cleanupBlurb READ cleanupBlurb NOTIFY cleanupChanged)
    Q_PROPERTY(bool coaching READ coaching NOTIFY coachingChanged)
    Q_PROPERTY(QString anchor READ anchor NOTIFY anchorChanged)
    Q_PROPERTY(QString drawer READ drawer NOTIFY drawerChanged)
    Q_PROPERTY(QString shortcutSummary READ shortcutSummary NOTIFY shortcutsChanged)

public:
    // Every collaborator must outlive the model.
    QuickSettingsModel(StyleSettings& style, CoachSettings& coach, BarSettings& bar, ShortcutSettings& hotkeys,
                       const KeyLayout& layout, QObject* parent = nullptr);

    // The application in front, as the bar knows it; none without one.
    void setApp(const std::optional<FloatBarApp>& app);
    // "In <application>" in capitals' place, or the fallback name without an application in front.
    QString header() const;
    // The front application's id; empty without one.
    QString appId() const;
    // The front application's icon; null without one.
    QImage appIcon() const;

    // The style category the tone segments edit: the front application's, else other.
    StyleCategory category() const;
    // The choices a category offers, in their order.
    static QList<StyleChoice> toneOptions(StyleCategory category);
    QStringList toneTitles() const;
    // The stored choice of the category (its default when the stored one is not allowed).
    int toneIndex() const;
    Q_INVOKABLE void chooseTone(int index);

    QStringList cleanupTitles() const;
    int cleanupIndex() const;
    QString cleanupBlurb() const;
    Q_INVOKABLE void chooseCleanup(int index);

    bool coaching() const;
    Q_INVOKABLE void toggleCoaching();

    QString anchor() const;
    // Stores the bar's place by its name ("left", "center", "right"); any other name does nothing.
    Q_INVOKABLE void chooseAnchor(const QString& anchor);

    // The open drawer ("mic", "languages", "shortcuts"), empty for none. Toggling the open one
    // closes it; toggling another opens it in its place; any other name closes every drawer.
    QString drawer() const { return m_drawer; }
    Q_INVOKABLE void toggleDrawer(const QString& drawer);
    // The sheet closed or another took its place: every drawer closes.
    void closeDrawers() { setDrawer({}); }

    // The first dictation shortcut as typed, or the default dictation key.
    QString shortcutSummary() const;

Q_SIGNALS:
    void appChanged();
    void toneChanged();
    void cleanupChanged();
    void coachingChanged();
    void anchorChanged();
    void drawerChanged();
    void shortcutsChanged();

private:
    void setDrawer(const QString& drawer);

    StyleSettings& m_style;
    CoachSettings& m_coach;
    BarSettings& m_bar;
    ShortcutSettings& m_hotkeys;
    const KeyLayout& m_layout;
    std::optional<FloatBarApp> m_app;
    QString m_drawer;
};

} // namespace vq
