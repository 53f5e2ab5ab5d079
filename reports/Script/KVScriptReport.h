#pragma once
// KVScriptReport: the paragraphs of the chosen elements, copied in script order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVStyleSheetID.h"
#include "script/Paragraphs/KVSPParagraphRun.h"

#include "reports/Framework/KVReportImp.h"

class KVScriptReportPrefs;

// The script report: walks the source 101 paragraphs a step and copies each paragraph whose
// element is not excluded, either as a screenplay (text, styles, element and scene number kept;
// the report text is then a screenplay text) or as text (every paragraph in the kind-7 format,
// preceded by an empty paragraph per line of its space before). The source's dual dialogues are
// laid out as ordinary paragraphs while the report lives and restored when it goes. In screenplay
// form the steps read the included paragraphs (their text, runs' formats, element and paragraph
// data), and the last one builds the report's text in one pass: the first paragraph of each kind
// (its element and its runs' formats) is put in the slow way once, at the end of the short text,
// and its formats are kept; then every paragraph goes in with the kept formats in one insertion
// into the text's storage, laid out once when the report is shown or read. A run of paragraphs
// holding what only a paste carries (embedded objects, notes, alternates, user data) is pasted as
// one range in its place.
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
    // Builds the source's paragraphs of the range at the report's end, one after the other.
    void BuildRange(int start, int end);
    void WriteRange(int start, int end);
    void SetPageHeaderAndFooter();

    // A paragraph read for the screenplay form: its source range and kind, its units (its break
    // included) and its runs' lengths; or a source range to paste.
    struct Read {
        int start = 0;
        int end = 0;
        bool pasted = false;
        int kind = -1;
        std::u16string units;
        std::vector<int> runs;
        std::optional<KVSPParagraphRun> data;
    };
    // What tells two paragraphs' formats apart: the report's element and the runs' formats.
    struct Kind {
        KVStyleSheetID style;
        std::vector<KVFontDesc> fonts;
        bool operator==(const Kind&) const = default;
    };
    void ReadRange(int start, int end);
    int FindOrAddKind(Kind kind);
    // Builds every paragraph read at the report's end.
    void BuildRead();

    KVScriptReportPrefs* mScriptPrefs;
    std::vector<Read> mRead;
    std::vector<Kind> mKinds;
    Copying mCopying = Copying::kBuilt;
    // Whether the last range written was built (it then ends with its paragraph's break).
    bool mEndsBuilt = false;
};
