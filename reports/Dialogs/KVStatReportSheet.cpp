/*
 * Moves the statistics report's font and three section switches between its preferences and the
 * sheet's controls. InitDialog pushes the stored values out through the setters, and SavePrefs
 * pulls them back through the matching getters, so an option added to one belongs in the other
 * too.
 */
#include "reports/Dialogs/KVStatReportSheet.h"

#include "reports/Factory/KVReportKinds.h"
#include "reports/Prefs/KVStatisticsReportPrefs.h"

KVStatReportSheet::KVStatReportSheet(KVSPDocument& document)
    : KVReportDialog(KVReportKinds::kStatisticsReport, document),
      mPrefs(std::make_shared<KVStatisticsReportPrefs>()) {}

KVStatReportSheet::~KVStatReportSheet() = default;

void KVStatReportSheet::InitDialog() {
    FillFontCombo(mPrefs->GetFontName());
    SetCharacterSection(mPrefs->GetIncludeCharacters());
    SetSceneSection(mPrefs->GetIncludeScenes());
    SetProfanitySection(mPrefs->GetIncludeProfanity());
}

void KVStatReportSheet::SavePrefs() {
    mPrefs->SetFontName(GetSelectedFontName());
    mPrefs->SetIncludeCharacters(GetCharacterSection());
    mPrefs->SetIncludeScenes(GetSceneSection());
    mPrefs->SetIncludeProfanity(GetProfanitySection());
}

// Hands out the live object, not a copy: a pointer taken before SavePrefs shows the new values
// after it.
std::shared_ptr<KVReportPrefs> KVStatReportSheet::GetPrefs() {
    return mPrefs;
}
