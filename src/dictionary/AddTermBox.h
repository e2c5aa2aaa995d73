#pragma once

#include "dictionary/CategoryChips.h"
#include "dictionary/TermStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// The dictionary page's add box: the draft, one add at a time, the outcome of the last one and
// the category picker or common-word card for the term it added. Every request runs through the
// store, which applies its answer even when the box has gone.
class AddTermBox : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dictionary page")
    Q_PROPERTY(bool adding READ adding NOTIFY changed)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    // "none" (the hint), "refused", "added" or "common".
    Q_PROPERTY(QString outcome READ outcomeKind NOTIFY changed)
    // The refusal, or the check-marked line of an added term.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // The common-word card offers to write the term as typed while it is only listened for.
    Q_PROPERTY(bool listenOnly READ listenOnly NOTIFY changed)
    // The added term's categories, the guessed one first; none without an added term.
    Q_PROPERTY(vq::CategoryChips* picker READ picker CONSTANT)
public:
    explicit AddTermBox(TermStore& store, QObject* parent = nullptr);

    bool adding() const { return m_adding; }
    const QString& draft() const { return m_draft; }
    void setDraft(const QString& draft);
    bool saving() const { return m_saving; }
    bool canSave() const;
    QString outcomeKind() const;
    QString message() const;
    bool listenOnly() const;
    CategoryChips* picker() { return &m_picker; }
    const std::optional<TermStore::AddOutcome>& outcome() const { return m_outcome; }
    // The added term as the store holds it now, or as it was added when the store has dropped it.
    std::optional<DictionaryEntry> liveEntry() const;

    Q_INVOKABLE void open();
    Q_INVOKABLE void cancel();
    // Sends the draft as typed; ignored while an add is under way.
    Q_INVOKABLE void commit();
    Q_INVOKABLE void pick(const QString& category);
    Q_INVOKABLE void alwaysCapitals();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<AddTermBox> box, TermStore* store, QString text);
    void settle(TermStore::AddOutcome outcome);
    void listCategories();

    TermStore& m_store;
    bool m_adding = false;
    QString m_draft;
    bool m_saving = false;
    std::optional<TermStore::AddOutcome> m_outcome;
    std::optional<TermCategory> m_guess;
    CategoryChips m_picker;
};

} // namespace vq
