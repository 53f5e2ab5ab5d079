#pragma once
// KVScriptReport: the paragraphs of the chosen elements, copied in script order.

#include <cstdint>
#include <string>

#include "reports/Framework/KVReportImp.h"

class KVScriptReportPrefs;

// The script report: walks the source 101 paragraphs a step and copies each paragraph whose
// element is not excluded, either as a screenplay (text, styles, element and scene number kept;
// the report text is then a screenplay text) or as text (every paragraph in the kind-7 format,
// preceded by an empty paragraph per line of its space before). The source's dual dialogues are
// laid out as ordinary paragraphs while the report lives and restored when it goes. In screenplay
// form the report's paragraphs are built at its end one after the other, each with its element,
// its text in its character formats and its paragraph data, and laid out once when the report is
// shown or read; a run of paragraphs holding what only a paste carries (embedded objects, notes,
// alternates, user data) is pasted as one range instead.
class KVScriptReport : public KVReportImp {
public:
    static constexpr int kParagraphsPerStep = 101;

    // The preferences must be a KVScriptReportPrefs.
    KVScriptReport(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                   KVReportPrefs& prefs);
    ~KVScriptReport() override;

    bool DoReportStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

    // How the screenplay form copies: paragraphs built in place (the default), or pasted, runs of
    // included paragraphs whole or paragraph by paragraph.
    enum class Copying { kBuilt, kRuns, kParagraphs };
    void SetCopying(Copying copying) { mCopying = copying; }

private:
    bool IsElementIncluded(int offset);
    void WriteTextStep(std::int32_t& position);
    void WriteScriptStep(std::int32_t& position);
    void CopyRange(int start, int end);
    // Builds the source's paragraphs of the range at the report's end; false (nothing written)
    // when a paragraph holds what only a paste carries.
    bool CanBuild(int start, int end);
    void BuildRange(int start, int end);
    void WriteRange(int start, int end);
    void SetPageHeaderAndFooter();

    KVScriptReportPrefs* mScriptPrefs;
    Copying mCopying = Copying::kBuilt;
    // Whether the last range written was built (it then ends with its paragraph's break).
    bool mEndsBuilt = false;
};
