#pragma once

#include "settings/page/LanguageList.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vq {

class StyleSettings;

// The spoken languages of dictation, at most kLimit in order of importance: the languages the
// add menu still offers, its label and whether it is open, and the numbered chips. Every change
// goes through the settings' own setter (which turns translating off when no language but
// English is left). Main thread.
class LanguagePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings make the picker.")
    // The languages the add menu offers, in catalogue order, without the chosen ones.
    Q_PROPERTY(vq::LanguageList* available READ available CONSTANT)
    // The chosen languages in stored order, numbered from 1.
    Q_PROPERTY(vq::LanguageList* chips READ chips CONSTANT)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
public:
    static constexpr int kLimit = 3;

    // `catalogue`: the codes on offer in menu order; `style` (whose preferred languages it edits) must outlive
    // the picker.
    LanguagePicker(StyleSettings& style, QStringList catalogue, QObject* parent = nullptr);

    QStringList availableCodes() const;
    LanguageList* available() { return &m_available; }
    LanguageList* chips() { return &m_chips; }
    QString addLabel() const;
    bool canAdd() const;

    // Appends `code` at the end.
    Q_INVOKABLE void add(const QString& code);
    // Removes every copy of `code`, keeping the others' order.
    Q_INVOKABLE void remove(const QString& code);

Q_SIGNALS:
    void changed();

private:
    void listLanguages();

    StyleSettings& m_style;
    QStringList m_catalogue;
    LanguageList m_available;
    LanguageList m_chips;
};

} // namespace vq
