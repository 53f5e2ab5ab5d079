#pragma once
// KVCharacterReport: what the script says about one character: a summary of its statistics, then
// scene by scene its scene lines, arc beats, non-speaking appearances and speeches.

#include <cstdint>
#include <memory>
#include <string>

#include "reports/Framework/KVReportImp.h"
#include "reports/Statistics/KVStatisticsGetter.h"

class KVCharacterReportPrefs;
class KVScene;

// Counts the script first (the statistics getter, dual dialogues as ordinary speeches), then
// writes the title, the page header and footer, the summary, and the appearances 100 paragraphs a
// step. The character is the preferences' selected one, matched ignoring case and extensions.
class KVCharacterReport : public KVReportImp {
public:
    static constexpr int kParagraphsPerStep = 100;

    // The preferences must be a KVCharacterReportPrefs; the report text may be null (counting only).
    KVCharacterReport(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                      KVReportPrefs& prefs);
    ~KVCharacterReport() override;

    bool DoReportStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

private:
    void WriteSummary();
    void WriteAppearances(std::int32_t& position);
    void WriteSceneLine(int offset);
    std::string GetArcBeatText(const KVScene& scene);
    // Appends the speech's Parenthetical and Dialogue paragraphs from the offset; answers where
    // the walk stopped (the next Scene Heading or Character paragraph, or the end).
    int AppendSpeech(int offset);
    int FindSceneParagraph(int offset) const;
    KVScene SceneAt(int headingOffset) const;
    KVReportStyle Indented(int kind, int steps, bool narrower) const;
    void Apply(const KVReportStyle& style) { ApplyElement(*GetReport(), style); }

    KVCharacterReportPrefs* mCharacterPrefs;
    std::unique_ptr<KVStatisticsGetter> mGetter;
    std::int32_t mGathered = 0;
    std::string mCharacter;
    int mPhase = 0;
    bool mHeadings = true;
    bool mDialogue = true;
    bool mArcBeats = true;
    int mLastSceneLine = -1;
    int mLastArcBeat = -1;
    bool mPending = false;
    KVReportStyle mT, mD1, mB1, mA1, mL1, mD2, mB2;
};
