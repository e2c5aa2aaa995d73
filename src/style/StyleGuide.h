#pragma once

#include "style/AppChipModel.h"
#include "style/StyleCardModel.h"
#include "style/WritingStyle.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vq {

class Navigator;
class StyleSettings;

// The style guide's walk: an opening page, one question per category, a closing page. It starts
// again each time the guide's overlay opens (at the model's start step, from the stored styles);
// nothing is stored before done, and closing the guide any other way drops its picks.
class StyleGuide : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the style page's model")
    // Below 0 the opening page, 0 to 3 the questions, 4 and above the closing page.
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    // "intro", "question" or "finished".
    Q_PROPERTY(QString page READ page NOTIFY stepChanged)
    // The question's category ("personal", ...), empty on the other pages.
    Q_PROPERTY(QString category READ categoryId NOTIFY stepChanged)
    // The question's title as styled text, its emphasised words in the accent.
    Q_PROPERTY(QString questionTitle READ questionTitle NOTIFY stepChanged)
    Q_PROPERTY(int questionCount READ questionCount CONSTANT)
    // The opening page's title as styled text, its emphasised words in the accent.
    Q_PROPERTY(QString introTitle READ introTitle CONSTANT)
    // The question's cards and its category's featured applications.
    Q_PROPERTY(StyleCardModel* cards READ cards CONSTANT)
    Q_PROPERTY(AppChipModel* featured READ featured CONSTANT)
public:
    struct Links {
        // The name that signs the samples.
        std::function<QString()> signer;
        std::function<bool(const QString& id)> isInstalled;
        // Brings the window up on the style page.
        std::function<void()> showStylePage;
    };

    StyleGuide(StyleSettings& settings, Navigator& navigator, Links links, QObject* parent = nullptr);

    int step() const { return m_step; }
    QString page() const;
    QString categoryId() const;
    QString questionTitle() const;
    static int questionCount() { return int(StyleCategory::allCases().size()); }
    static QString introTitle();
    StyleCardModel* cards() { return &m_cards; }
    AppChipModel* featured() { return &m_featured; }
    const WritingStyles& picks() const { return m_picks; }

    // Back to the first page and the stored styles.
    void restart();
    Q_INVOKABLE void start() { setStep(0); }
    Q_INVOKABLE void next() { setStep(m_step + 1); }
    Q_INVOKABLE void back() { setStep(m_step - 1); }
    // Picks a choice (its wire name) for the question's category.
    Q_INVOKABLE void pick(const QString& choice);
    // Stores the picks, closes the guide and shows the style page on the personal tab.
    Q_INVOKABLE void done();
    // Return: the page's default button (start, next or done).
    Q_INVOKABLE void accept();
    // Whether the capsule of question `index` has been reached.
    Q_INVOKABLE bool reached(int index) const { return index <= m_step; }

Q_SIGNALS:
    void stepChanged();

private:
    void setStep(int step);
    void refresh();

    StyleSettings& m_settings;
    Navigator& m_navigator;
    Links m_links;
    int m_step = -1;
    WritingStyles m_picks;
    bool m_open = false;
    StyleCardModel m_cards;
    AppChipModel m_featured;
};

} // namespace vq
