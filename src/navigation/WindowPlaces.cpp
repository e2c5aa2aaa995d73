/*
 * Turns a tab or section into its localised title by using the enum's number as an index into a
 * parallel array of keys. Adding, removing or moving a case in the header therefore needs the same
 * change in the array here.
 */
#include "navigation/WindowPlaces.h"

#include "core/Localized.h"

#include <QCoreApplication>

namespace vq {

namespace {
// The title keys, in the order of the cases.
constexpr const char* kTabTitles[] = {QT_TRID_NOOP("window.tab.dictation"), QT_TRID_NOOP("window.tab.coach"),
                                      QT_TRID_NOOP("window.tab.dictionary"), QT_TRID_NOOP("window.tab.style"),
                                      QT_TRID_NOOP("window.tab.transforms")};
constexpr const char* kCoachTabTitles[] = {QT_TRID_NOOP("coach.tab.overview"), QT_TRID_NOOP("coach.tab.levels"),
                                           QT_TRID_NOOP("coach.tab.habits"), QT_TRID_NOOP("coach.tab.words"),
                                           QT_TRID_NOOP("coach.tab.tips")};
// Read across, then down: SettingsSection::shortcuts is 3 and picks the fourth key,
// "settings.section.shortcuts".
constexpr const char* kSectionTitles[] = {
    QT_TRID_NOOP("settings.section.general"),      QT_TRID_NOOP("settings.section.system"),
    QT_TRID_NOOP("settings.section.coach"),        QT_TRID_NOOP("settings.section.shortcuts"),
    QT_TRID_NOOP("settings.section.experimental"), QT_TRID_NOOP("settings.section.account"),
    QT_TRID_NOOP("settings.section.privacy")};
} // namespace

// The index is not range-checked, so the tab must be a declared case; home is 0 and gives
// "window.tab.dictation".
QString titleOf(MainTab tab) { return localized(kTabTitles[size_t(tab)]); }

QString titleOf(CoachTab tab) { return localized(kCoachTabTitles[size_t(tab)]); }

QString titleOf(SettingsSection section) { return localized(kSectionTitles[size_t(section)]); }

} // namespace vq
