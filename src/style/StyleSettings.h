#pragma once

#include "core/PreferenceStore.h"
#include "style/FormattingLevel.h"
#include "style/WritingStyleStoredForm.h"

#include <QMap>
#include <QObject>
#include <QStringList>

namespace vq {

// How takes are written, all bound to the account: the writing styles, the per-application
// categories, the cleanup's level, the spoken languages and translating into English. Each is read
// from the store when the object is made and written back on every assignment (PreferenceStore).
// Translating needs another spoken language: loading turns it off without one (the only write made
// while loading), and so does setting languages without one. Main thread only.
class StyleSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool translateEnabled READ translateEnabled WRITE setTranslateEnabled NOTIFY translateEnabledChanged)
    Q_PROPERTY(QStringList preferredLanguages READ preferredLanguages WRITE setPreferredLanguages NOTIFY
                   preferredLanguagesChanged)

public:
    explicit StyleSettings(PreferenceStore& store);
    ~StyleSettings() override;

    bool translateEnabled() const { return m_translateEnabled.value(); }
    void setTranslateEnabled(bool value) { m_translateEnabled.assign(value); }
    const WritingStyles& styles() const { return m_styles.value(); }
    void setStyles(const WritingStyles& value) { m_styles.assign(value); }
    // The person's per-application category overrides, by application id.
    const QMap<QString, StyleCategory>& styleApps() const { return m_styleApps.value(); }
    void setStyleApps(const QMap<QString, StyleCategory>& value) { m_styleApps.assign(value); }
    const QStringList& preferredLanguages() const { return m_preferredLanguages.value(); }
    void setPreferredLanguages(const QStringList& value);
    FormattingLevel formatting() const { return m_formatting.value(); }
    void setFormatting(FormattingLevel value) { m_formatting.assign(value); }

    // Every preference here, in the order the reset goes.
    auto preferences()
    {
        return std::tie(m_translateEnabled, m_styles, m_styleApps, m_preferredLanguages, m_formatting);
    }

Q_SIGNALS:
    void translateEnabledChanged(bool value);
    void stylesChanged(const vq::WritingStyles& value);
    void styleAppsChanged(const QMap<QString, vq::StyleCategory>& value);
    void preferredLanguagesChanged(const QStringList& value);
    void formattingChanged(vq::FormattingLevel value);

private:
    Preference<bool> m_translateEnabled;
    Preference<WritingStyles> m_styles;
    Preference<QMap<QString, StyleCategory>> m_styleApps;
    Preference<QStringList> m_preferredLanguages;
    Preference<FormattingLevel> m_formatting;
};

} // namespace vq
