/*
 * Holds plain pointers to preferences that enrol and withdraw themselves.
 */
#include "core/PreferenceStore.h"

#include <algorithm>

namespace vq {

PreferenceStore::PreferenceStore(Defaults& defaults) : m_defaults(defaults) { }

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::enrol(PreferenceEntry& entry) { m_entries.push_back(&entry); }

void PreferenceStore::withdraw(PreferenceEntry& entry) { std::erase(m_entries, &entry); }

void PreferenceStore::resetAccountPreferences()
{
    // Resetting runs willChange listeners and notify callbacks inside this loop, so none may
    // create or destroy a preference: that would change m_entries mid-iteration.
    for (PreferenceEntry* entry : m_entries)
        if (entry->scope() == PreferenceScope::account)
            entry->putBackDefault();
}

} // namespace vq
