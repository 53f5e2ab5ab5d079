#pragma once
// KVCharacterReportPrefs: the character report's options, kept under "ChrT".

#include <string>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "reports/Prefs/KVReportPrefs.h"

// The character report's options: the character and whether scene headings, dialogue and arc beats are
// included. Made: the defaults, then the stored record under "ChrT" (a damaged record throws out of the
// constructor and nothing is stored); destroyed: the record is stored again, a failing store logged. Main
// thread only.
class KVCharacterReportPrefs : public KVReportPrefsRecord, public KVReportPrefs {
public:
    static constexpr const char* kKey = "ChrT";

    KVCharacterReportPrefs();
    ~KVCharacterReportPrefs() override;

    std::string GetSelectedCharacter() const { return mSelectedCharacter; }
    void SetSelectedCharacter(const std::string& value) { mSelectedCharacter = value; }
    bool GetIncludeSceneHeadings() const { return mIncludeSceneHeadings; }
    void SetIncludeSceneHeadings(bool value) { mIncludeSceneHeadings = value; }
    bool GetIncludeDialogue() const { return mIncludeDialogue; }
    void SetIncludeDialogue(bool value) { mIncludeDialogue = value; }
    bool GetIncludeArcBeats() const { return mIncludeArcBeats; }
    void SetIncludeArcBeats(bool value) { mIncludeArcBeats = value; }

private:
    std::vector<KVReportPrefs::Field> GetFields() override;

    std::string mSelectedCharacter;
    bool mIncludeSceneHeadings = true;
    bool mIncludeDialogue = true;
    bool mIncludeArcBeats = true;
};
