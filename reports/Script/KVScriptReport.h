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
// form a run of consecutive included paragraphs is copied as one range.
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

    // Whether runs of included paragraphs are copied whole (the default) or paragraph by paragraph.
    enum class Copying { kRuns, kParagraphs };
    void SetCopying(Copying copying) { mCopying = copying; }

private:
    bool IsElementIncluded(int offset);
    void WriteTextStep(std::int32_t& position);
    void WriteScriptStep(std::int32_t& position);
    void CopyRange(int start, int end);
    void SetPageHeaderAndFooter();

    KVScriptReportPrefs* mScriptPrefs;
    Copying mCopying = Copying::kRuns;
};
