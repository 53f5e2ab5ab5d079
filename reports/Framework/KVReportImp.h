#pragma once
// KVReportImp: the base of every report generator.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Common/App/KVIncrementalActionTaker.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVGenericRange.h"
#include "reports/Framework/KVReportWriter.h"
#include "reports/Prefs/KVReportElement.h"

class KVFolioText;
class KVReportPrefs;
class KVSPText;

// A report reads the screenplay text of one document (the source) and writes a styled text, in
// order, at the end of the text of a new report document (the report text; null when a caller
// only gathers). It works in steps under the incremental action runner on the main thread. While
// it lives the source text and the report text do not draw; when it is destroyed the source gets
// back its selection and scroll position and both texts redraw once.
//
// Writing: a style applied to a text (ApplyElement) sets the paragraph format of the paragraph at
// its end (both indents every time) and becomes the character format of what is appended to that
// text next; appended text goes at the end, strictly in order. Report text ends paragraphs with a
// bare "\r"; columns are right tab stops, the right-most at the style's right indent minus 1.
class KVReportImp : public KVIncrementalActionTaker {
public:
    // The texts and preferences are not owned; the preferences are the generator's own class.
    KVReportImp(KVFolioText& source, KVFolioText* report, KVReportPrefs& prefs, std::string sourceTitle);
    ~KVReportImp() override;

    // One step of the report, then what it wrote is put into the texts.
    bool DoStep(std::int32_t& position) final;
    std::int32_t GetStepCount() override { return 0; }
    void OnCancel() override {}

    // The localized name of the report (window titles), the progress dialog's text and what the
    // report title adds to the source's name.
    virtual std::string GetReportName() const { return {}; }
    virtual std::string GetProgressText() const { return {}; }
    virtual std::string GetTitleSuffix() const { return {}; }
    // Runs every step to the end under a progress dialog (or cancelled).
    virtual void Run();

    // The source title cut before its last "." (whole without one), then the suffix.
    std::string GetReportTitle() const;
    static std::string TitleBase(const std::string& title);

    // Right tab stops are kind 3; every report stop has its flag set.
    static constexpr int kLeftTab = 1;
    static constexpr int kRightTab = 3;
    // 0.2 inch: the space added to every measured column.
    static int ColumnPad();
    // One step of a report's nested levels: a quarter inch, in points.
    static constexpr int kIndentStep = 18;

protected:
    // The generator's own step: advances the position, true while more steps are needed.
    virtual bool DoReportStep(std::int32_t&) { return false; }
    // Puts what was written so far into the texts (done after every step).
    void FlushWriting();

    KVFolioText& GetSource() const { return mSource; }
    KVSPText* GetScriptSource() const;
    KVFolioText* GetReport() const { return mReport; }
    KVReportPrefs& GetPrefs() const { return mPrefs; }
    const std::string& GetSourceTitle() const { return mSourceTitle; }
    // A style of the preferences' element of the kind, hanging indent 0.
    KVReportStyle MakeStyle(int kind) const;
    // The same, its left indent moved right by `steps` times kIndentStep.
    KVReportStyle MakeIndentedStyle(int kind, int steps) const;

    // Sets the style at the end of the text: its font for the text appended next, its paragraph
    // format, then the left indent (plus the hanging indent) and the first-line indent (minus the
    // hanging indent), so that both indents are set every time.
    void ApplyElement(KVFolioText& text, const KVReportStyle& style);
    // Appends the UTF-8 text unchanged (separators, numbers, line ends) at the end of the text.
    void AppendText(KVFolioText& text, const std::string& value);
    void AppendText(const std::string& value) { AppendText(*mReport, value); }
    // Appends what the writer typed (names, headings, titles): each writing system other than
    // Latin in a font suited to it.
    void AppendStyledText(KVFolioText& text, const std::string& value);
    void AppendStyledText(const std::string& value) { AppendStyledText(*mReport, value); }
    // Appends the text in the given character format over the current one's (per-script fonts kept).
    void AppendTextInFont(KVFolioText& text, const std::string& value, const KVFontDesc& font);
    // The title line: the kind-1 style, the report title and "\r\r".
    void WriteTitle();

    // Tab stops of the paragraph at the end of the text.
    void SetTabStop(KVFolioText& text, int position, int kind);
    void ClearTabStops(KVFolioText& text);

    // Installs the page header (the header style, the report title, a right tab at the style's
    // right indent minus 1, "\t" and the page number field, then what `extend` adds) and the page
    // footer (the footer style and the date field) on the report text: the header shows from
    // page 2 on, the footer on every page.
    void SetPageHeaderAndFooter(const KVReportStyle& header, const KVReportStyle& footer,
                                const std::function<void(KVFolioText&)>& extend);

    // Takes the source's dual-dialogue blocks out into ordinary paragraphs and puts them back,
    // each time rebuilding the script's scene list.
    void ExpandDualDialogues();
    void RestoreDualDialogues();

private:
    KVFolioText& mSource;
    KVFolioText* mReport;
    KVReportPrefs& mPrefs;
    std::string mSourceTitle;
    KVGenericRange<int> mSavedSelection;
    KVGenericPoint<int> mSavedScroll;
    KVReportWriter& WriterFor(KVFolioText& text);

    // What is being written into each text, put in after every step.
    std::unordered_map<const KVFolioText*, std::unique_ptr<KVReportWriter>> mWriters;
    bool mExpanded = false;
};
