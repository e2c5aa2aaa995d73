#pragma once

#include "coach/cards/Finding.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The findings of one take as the findings list draws them: one opened in full, the others as
// one-line rows. Every text reaches the view as plain text or as markup built from escaped runs.
class FindingsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the card that shows it")
    Q_PROPERTY(int opened READ opened NOTIFY openedChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(QColor strongInk READ strongInk WRITE setStrongInk NOTIFY strongInkChanged)
    // The line over the findings naming the English words the speaker already used; empty when
    // there are none.
    Q_PROPERTY(QString progress READ progress NOTIFY progressChanged)
public:
    enum Role {
        kindRole = Qt::UserRole + 1,
        kindLabelRole,
        symbolRole,
        headlineRole, // the headline, else the compact line in words (a row's name)
        isOpenedRole,
        // The compact brief of a row, and of an opened finding whose change fits in place
        // (BriefText::toVariant).
        briefRole,
        inPlaceRole,
        // The opened finding's said and better lines; the better line as words (StyledRuns::words):
        // a gap's target word strong, another kind's new words underlined.
        beforeRole,
        afterRole,
        afterWordsRole,
        excerptLeadRole,
        excerptPhraseRole,
        excerptTailRole,
        explanationRole, // its words without marks, for screen readers
        explanationMarkupRole,
        alsoHeadRole, // the head the other natural wordings share, with " …"; empty when none
        alsoPillsRole, // each other natural wording past that head, as markup with new words underlined
    };

    explicit FindingsModel(QObject* parent = nullptr);

    void setFindings(const QList<Finding>& findings, const QString& utterance);
    const QList<Finding>& findings() const { return m_findings; }
    // The host's index; read within the list.
    void setOpenedIndex(int index);
    // The English words the speaker already used in the take.
    void setProgress(const QStringList& words);
    const QString& progress() const { return m_progress; }
    int opened() const;

    QColor strongInk() const { return m_strongInk; }
    void setStrongInk(const QColor& ink);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The symbol drawn for a kind ("sparkles" for vocabulary...).
    static QString symbolOf(CoachTipKind kind);

Q_SIGNALS:
    void openedChanged();
    void countChanged();
    void strongInkChanged();
    void progressChanged();

private:
    QList<Finding> m_findings;
    QString m_utterance;
    int m_openedIndex = 0;
    QColor m_strongInk;
    QString m_progress;
};

} // namespace vq
