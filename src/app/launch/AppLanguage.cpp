/*
 * Decides which interface language a run shows and stores the person's override for the next one.
 * The constructor settles the active language once: the stored override, then the desktop's list,
 * then English. Later, choose() changes the stored value and the pending-restart flag but leaves
 * the active language alone. The table files in a folder supply the language codes, and the same
 * prefix and suffix build a path back from a code.
 */
#include "app/launch/AppLanguage.h"

#include "core/Defaults.h"
#include "core/Shared.h"

#include <QDir>
#include <QLocale>

namespace vq {

namespace {

const QString tablePrefix = QStringLiteral("voxquill_");
const QString tableSuffix = QStringLiteral(".qm");

// The supported language a desktop language asks for: the same code, else its language alone
// ("fr-CA" finds "fr").
std::optional<QString> match(const QString& wanted, const QStringList& supported)
{
    // Supported codes are looked up with an underscore: "pt-BR" is tried as "pt_BR", then as "pt".
    QString code = wanted;
    code.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (supported.contains(code))
        return code;
    const QString language = code.section(QLatin1Char('_'), 0, 0);
    if (supported.contains(language))
        return language;
    return std::nullopt;
}

} // namespace

AppLanguage::AppLanguage(Defaults& defaults, QStringList supported, QStringList systemLanguages, Links links)
    : m_defaults(defaults), m_supported(std::move(supported)), m_links(std::move(links))
{
    if (const std::optional<QString> start = startLanguage(defaults, m_supported))
        m_active = *start;
    for (const QString& wanted : systemLanguages) {
        // The list runs from most to least wanted, so the first match ends the search; an entry
        // without a match leaves the string empty and the next one is tried.
        if (!m_active.isEmpty())
            break;
        m_active = match(wanted, m_supported).value_or(QString());
    }
    if (m_active.isEmpty())
        m_active = QStringLiteral("en");
}

AppLanguage& AppLanguage::shared() { return Shared<AppLanguage>::get(); }

QStringList AppLanguage::compiledLanguages(const QString& folder)
{
    QStringList codes;
    const QStringList files = QDir(folder).entryList({tablePrefix + QLatin1Char('*') + tableSuffix}, QDir::Files);
    for (const QString& file : files) {
        // From "voxquill_fr.qm", 9 characters come off the front and 3 off the end, leaving "fr".
        // A file named "voxquill_.qm" leaves nothing and is skipped.
        const QString code = file.mid(tablePrefix.size(), file.size() - tablePrefix.size() - tableSuffix.size());
        if (!code.isEmpty())
            codes.append(code);
    }
    codes.sort();
    return codes.isEmpty() ? QStringList{QStringLiteral("en")} : codes;
}

QString AppLanguage::tablePath(const QString& code, const QString& folder)
{
    return folder + QLatin1Char('/') + tablePrefix + code + tableSuffix;
}

QString AppLanguage::name(const QString& code)
{
    const QLocale locale(code);
    // QLocale turns a code it does not know into the C locale, which names no language, so the
    // code itself is shown.
    QString native = locale.language() == QLocale::C ? QString() : locale.nativeLanguageName();
    if (native.isEmpty())
        return code;
    native[0] = native[0].toUpper();
    return native;
}

std::optional<QString> AppLanguage::startLanguage(const Defaults& defaults, const QStringList& supported)
{
    const std::optional<QString> stored = defaults.string(QString::fromLatin1(kOverrideKey));
    if (stored && supported.contains(*stored))
        return stored;
    return std::nullopt;
}

std::optional<QString> AppLanguage::chosen() const
{
    std::optional<QString> stored = m_defaults.string(QString::fromLatin1(kOverrideKey));
    if (stored && stored->isEmpty())
        return std::nullopt;
    return stored;
}

void AppLanguage::choose(const std::optional<QString>& code)
{
    const std::optional<QString> current = chosen();
    // An empty code means the same as none, so with nothing stored it is no change. Choosing the
    // stored code again neither signals nor asks about a restart.
    if (code == current || (code && code->isEmpty() && !current))
        return;
    if (code && !code->isEmpty())
        m_defaults.set(QString::fromLatin1(kOverrideKey), *code);
    else
        m_defaults.remove(QString::fromLatin1(kOverrideKey));
    m_pendingRestart = true;
    Q_EMIT changed();
    // Relaunching needs both callbacks set and a yes to the question. With the default Links the
    // choice is stored and nothing is asked.
    if (m_links.confirmRestart && m_links.confirmRestart() && m_links.relaunch)
        m_links.relaunch();
}

} // namespace vq
