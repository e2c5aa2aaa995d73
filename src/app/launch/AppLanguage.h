#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vq {

class Defaults;

// The one owner of the interface language override. The languages on offer are those whose
// string tables are compiled in (English alone when none is found); the person's choice is kept
// under kOverrideKey and takes effect at the next start, and only when a table for it exists,
// since the code names the file that is loaded. Main thread.
class AppLanguage : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool pendingRestart READ pendingRestart NOTIFY changed)
public:
    static constexpr const char* kOverrideKey = "app.language";
    static constexpr const char* kTableFolder = ":/i18n";

    struct Links {
        // The alert after a change: true when the person restarts now.
        std::function<bool()> confirmRestart;
        // Starts again, bringing the window back.
        std::function<void()> relaunch;
    };

    // `systemLanguages`: the desktop's preferred languages, most wanted first ("fr-CA", "en").
    AppLanguage(Defaults& defaults, QStringList supported, QStringList systemLanguages, Links links = {});

    static AppLanguage& shared();

    // The languages of the tables in `folder` (voxquill_<code>.qm), sorted; ["en"] when none.
    static QStringList compiledLanguages(const QString& folder = QString::fromLatin1(kTableFolder));
    static QString tablePath(const QString& code, const QString& folder = QString::fromLatin1(kTableFolder));
    // The language's name in itself, its first letter upper-cased; the code when none is known.
    static QString name(const QString& code);
    // The override stored in `defaults` when a table for it is among `supported`, else none: the
    // language to load at start.
    static std::optional<QString> startLanguage(const Defaults& defaults, const QStringList& supported);

    const QStringList& supported() const { return m_supported; }
    // The stored override, whatever it names; none when absent or not a non-empty string.
    std::optional<QString> chosen() const;
    // The language this run shows: the override it started with, else the first supported one
    // of the desktop's, else English.
    const QString& active() const { return m_active; }
    bool pendingRestart() const { return m_pendingRestart; }

    // Sets the override (none: follow the desktop); on a change, announces it and offers to
    // restart now.
    void choose(const std::optional<QString>& code);

Q_SIGNALS:
    void changed();

private:
    Defaults& m_defaults;
    QStringList m_supported;
    QString m_active;
    Links m_links;
    bool m_pendingRestart = false;
};

} // namespace vq
