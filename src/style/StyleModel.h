#pragma once

#include "service/SessionUser.h"
#include "style/AppChipModel.h"
#include "style/AppChooserModel.h"
#include "style/AppNames.h"
#include "style/StyleCardModel.h"
#include "style/StyleGuide.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

class AppCatalog;
class Navigator;
class StyleSettings;

// What the style page shows: the selected tab's panel (a category's banner, applications and
// style cards, or the cleanup cards and what the level does), the chooser of applications to
// add, the featured strip and the guide. Every choice is written to the settings at once; the
// page keeps nothing.
class StyleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The tab row's tab ids, in order.
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
    // The selected tab's id, kept by the navigator; an unknown id changes nothing.
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY changed)
    // The selected category tab's panel (empty fields on the cleanup tab).
    Q_PROPERTY(QString bannerWash READ bannerWash NOTIFY changed)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY changed)
    Q_PROPERTY(QString bannerBody READ bannerBody NOTIFY changed)
    Q_PROPERTY(StyleCardModel* categoryCards READ categoryCards CONSTANT)
    Q_PROPERTY(AppChipModel* chips READ chips CONSTANT)
    Q_PROPERTY(bool cleanupOff READ cleanupOff NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    // The cleanup tab.
    Q_PROPERTY(StyleCardModel* cleanupCards READ cleanupCards CONSTANT)
    // The banner's paragraph as styled text: its two middle runs in bold.
    Q_PROPERTY(QString cleanupBody READ cleanupBody CONSTANT)
    Q_PROPERTY(QString blurb READ blurb NOTIFY changed)
    Q_PROPERTY(QString doesCaption READ doesCaption NOTIFY changed)
    Q_PROPERTY(QStringList does READ does NOTIFY changed)
    // The featured applications of every category, for the guide's strip.
    Q_PROPERTY(AppChipModel* marquee READ marquee CONSTANT)
    Q_PROPERTY(AppChooserModel* chooser READ chooser CONSTANT)
    Q_PROPERTY(StyleGuide* guide READ guide CONSTANT)
public:
    struct Links {
        // The signed-in user, none when signed out.
        std::function<std::optional<SessionUser>()> user;
        // Brings the main window up (the controller's show() without a tab), and on the style tab.
        std::function<void()> bringUp;
        std::function<void()> showStylePage;
    };

    StyleModel(StyleSettings& settings, Navigator& navigator, AppCatalog& catalog, Links links,
               QObject* parent = nullptr);
    ~StyleModel() override;

    AppCatalog& catalog() const { return m_catalog; }

    QStringList tabs() const;
    QString tab() const;
    void setTab(const QString& id);
    Q_INVOKABLE QString tabTitle(const QString& id) const;

    QString bannerWash() const;
    QString bannerTitle() const;
    QString bannerBody() const;
    StyleCardModel* categoryCards() { return &m_categoryCards; }
    AppChipModel* chips() { return &m_chips; }
    bool cleanupOff() const;
    QString signer() const;
    QString initial() const;
    StyleCardModel* cleanupCards() { return &m_cleanupCards; }
    static QString cleanupBody();
    QString blurb() const;
    QString doesCaption() const;
    QStringList does() const;
    AppChipModel* marquee() { return &m_marquee; }
    AppChooserModel* chooser() { return &m_chooser; }
    StyleGuide* guide() { return &m_guide; }

    // A card of the selected category: stores the choice (wire name) in "style.picks".
    Q_INVOKABLE void pickStyle(const QString& choice);
    // A cleanup card: stores the level (wire name) in "formatting.enabled".
    Q_INVOKABLE void pickLevel(const QString& level);
    // The cleanup notice's button.
    Q_INVOKABLE void showCleanup();
    // Takes the person's application out of its category.
    Q_INVOKABLE void removeApp(const QString& id);
    // Fills the chooser with the installed applications, none chosen.
    Q_INVOKABLE void prepareChooser();
    // Assigns every chosen application to the selected category, one write each.
    Q_INVOKABLE void addChosenApps();
    // The header's button: brings the window up and opens the guide over the page.
    Q_INVOKABLE void openGuide();
    // The chooser sheet's confirm button: "Add to <category>".
    Q_INVOKABLE QString addPrompt() const;

    // The selected category; none on the cleanup tab.
    std::optional<StyleCategory> category() const;
    // Reads everything again (the shell calls it when the signed-in user changes).
    void refresh();

Q_SIGNALS:
    void changed();

private:
    bool isInstalled(const QString& id) const;

    StyleSettings& m_settings;
    Navigator& m_navigator;
    AppCatalog& m_catalog;
    Links m_links;
    AppNames m_names;
    StyleCardModel m_categoryCards;
    StyleCardModel m_cleanupCards;
    AppChipModel m_chips;
    AppChipModel m_marquee;
    AppChooserModel m_chooser;
    StyleGuide m_guide;
};

} // namespace vq
