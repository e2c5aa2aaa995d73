#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QTranslator>

#include <concepts>
#include <initializer_list>
#include <memory>

namespace vq {

// One value for a placeholder of a formatted text: "%@" takes a string, "%lld" a whole number.
// Either way the value is inserted as plain text and never read as a format.
class TextArg {
public:
    TextArg(QString text) : m_text(std::move(text)) { }
    TextArg(const char* text) : m_text(QString::fromUtf8(text)) { }
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) TextArg(I number) : m_text(QString::number(number)) { }

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The built-in string table: the id-based English texts compiled into the binary
// (i18n/voxquill_en.ts), one per key ("pill.msg.micDead"). Keys that carry values end in their
// placeholders ("pill.msg.micUsing %@", "pill.status.retrying %lld %lld"). Code looks texts up
// with localized() (core/Localized.h), which reads the tables installed in the application:
// this one, once start() has run, and any a test installs ahead of it.
class Texts {
public:
    // The table built into the binary.
    static QString defaultTablePath() { return QStringLiteral(":/i18n/voxquill_en.qm"); }

    // Loads a compiled table (a resource or a file); a table that cannot be read leaves every key
    // without text.
    explicit Texts(const QString& tablePath = defaultTablePath());
    ~Texts();
    Texts(const Texts&) = delete;
    Texts& operator=(const Texts&) = delete;

    static Texts& shared();
    // Installs the shared table in the application, where localized() and QML's qsTrId() read.
    // Called once the application object exists.
    static void start();

    bool isLoaded() const { return m_loaded; }
    // Whether this table has a text for `key`.
    bool has(const QString& key) const;
    // This table's text of `key`; the key itself when it has none, so a gap is visible.
    QString text(const QString& key) const;

    // Fills the placeholders of `pattern` (a text of our own table, never outside text) in one
    // pass: "%@" and "%lld" take the next value, "%N$@" and "%N$lld" the N-th (from 1), "%%" is
    // a percent sign. A value is inserted as it is: a "%@" inside a value stays as written. A
    // placeholder without a value, and any other "%" sequence, is kept as it stands.
    static QString substitute(QStringView pattern, const QList<QString>& values);

private:
    QTranslator m_translator;
    bool m_loaded = false;
    bool m_installed = false;
};

} // namespace vq
