#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vq {

class AppLanguage;

// The walkthrough title bar's interface-language menu: the language shown (the one chosen, else
// the one this run shows), the system default and every language with a table, and the choice,
// which the interface language stores and offers to restart for. Main thread.
class LanguagePillModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes the walkthrough's language menu.")
    // The name, in itself, of the language shown.
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    // The menu's codes in order: "" for the system default, then each supported language.
    Q_PROPERTY(QStringList options READ options CONSTANT)
public:
    // `language` must outlive the model.
    explicit LanguagePillModel(AppLanguage& language, QObject* parent = nullptr);

    QString label() const;
    QStringList options() const;
    // A menu item's title: "System default" for "", else the language's own name.
    Q_INVOKABLE QString titleOf(const QString& code) const;
    // "" follows the desktop again.
    Q_INVOKABLE void choose(const QString& code);

Q_SIGNALS:
    void labelChanged();

private:
    AppLanguage& m_language;
};

} // namespace vq
