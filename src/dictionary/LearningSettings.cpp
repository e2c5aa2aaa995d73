/*
 * Ties two boolean preferences to their account-scoped store keys and gives each a callback that
 * emits its change signal, which keeps QML bindings in step with the value.
 */
#include "dictionary/LearningSettings.h"

namespace vq {

LearningSettings::LearningSettings(PreferenceStore& store)
    : m_contextAccuracy(store, {QStringLiteral("dictation.contextAccuracy"), PreferenceScope::account, true},
                        [this](bool value) { Q_EMIT contextAccuracyChanged(value); })
    , m_learnFromFixes(store, {QStringLiteral("dictionary.learnFromFixes"), PreferenceScope::account, true},
                       [this](bool value) { Q_EMIT learnFromFixesChanged(value); })
{ }

LearningSettings::~LearningSettings() = default;

} // namespace vq
