/*
 * Provides the machinery that report generators share: stepping, buffered writing, styles, page
 * headers and footers, and the care of the source text. The runner calls DoStep, which runs the
 * generator's own DoReportStep and then flushes. Text and formats go through one KVReportWriter
 * per target text and reach that text only on a flush, so code that touches a text directly has to
 * flush its writer first. The constructor and destructor bracket the whole run, saving and
 * restoring what the user sees of the source.
 */
#include "reports/Framework/KVReportImp.h"

#include <utility>
#include <vector>

#include "Common/App/KVIncrementalActionRunner.h"
#include "Common/Core/KVUnitConversion.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"
#include "reports/Prefs/KVReportPrefs.h"
#include "script/Aids/KVDualDialogueObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using Undo = KVFolioText::UndoRecording;

// An empty range at the current end. The length leaves out whatever a writer still holds, so flush
// before asking.
KVRangeSpec EndOf(KVFolioText& text) {
    const int length = text.GetTextLength();
    return KVRangeSpec(length, length);
}

}  // namespace

KVReportImp::KVReportImp(KVFolioText& source, KVFolioText* report, KVReportPrefs& prefs,
                         std::string sourceTitle)
    : mSource(source), mReport(report), mPrefs(prefs), mSourceTitle(std::move(sourceTitle)) {
    // Saved before any step can alter the source, so the offsets belong to the text with its dual
    // dialogues still in place.
    mSavedSelection = mSource.GetSelection();
    mSavedScroll = mSource.GetScrollPosition();
    mSource.SuspendDrawing();
    if (mReport) mReport->SuspendDrawing();
}

// The order matters: pending text goes in first, the dual dialogues return next, and only then is
// the selection set, since its offsets were taken before any expansion. Drawing resumes last, so
// the intermediate states are not shown. Each risky part has its own try block, so a failed flush
// does not prevent the rest.
KVReportImp::~KVReportImp() {
    try {
        FlushWriting();
    } catch (...) {
        // What could not be put in is dropped rather than the destructor throwing.
    }
    try {
        if (mExpanded) RestoreDualDialogues();
    } catch (...) {
        // The blocks stay expanded rather than the destructor throwing.
    }
    mSource.SetSelection(KVRangeSpec(mSavedSelection), false);
    mSource.SetScrollPosition(mSavedScroll);
    mSource.ResumeDrawing(1);
    if (mReport) mReport->ResumeDrawing(1);
}

// Flushes on success and on failure alike, so the text buffered in a failing step still reaches
// the report. Being final, it holds for every generator; they override DoReportStep instead.
bool KVReportImp::DoStep(std::int32_t& position) {
    bool more = false;
    try {
        more = DoReportStep(position);
    } catch (...) {
        // A failing report leaves its window with what it wrote.
        FlushWriting();
        throw;
    }
    FlushWriting();
    return more;
}

// Creates the writer on first use and keeps it under the text's address, so successive calls
// continue the same buffer. An entry must be erased before its text is destroyed.
KVReportWriter& KVReportImp::WriterFor(KVFolioText& text) {
    std::unique_ptr<KVReportWriter>& writer = mWriters[&text];
    if (!writer) writer = std::make_unique<KVReportWriter>(text);
    return *writer;
}

void KVReportImp::FlushWriting() {
    for (auto& [text, writer] : mWriters) writer->Flush();
}

void KVReportImp::Run() {
    KVIncrementalActionRunner runner(std::string(), GetProgressText(), this);
    runner.Run();
}

// "Night.Train.txt" becomes "Night.Train"; only the last dot is a cut.
std::string KVReportImp::TitleBase(const std::string& title) {
    const std::size_t dot = title.rfind('.');
    return dot == std::string::npos ? title : title.substr(0, dot);
}

std::string KVReportImp::GetReportTitle() const {
    return TitleBase(mSourceTitle) + GetTitleSuffix();
}

int KVReportImp::ColumnPad() {
    // Converted once and reused. 0.2 inch is 14.4 points, held here as a whole number.
    static const int pad = KVUnitConversion::InchesToPoints(0.2);
    return pad;
}

// Null when the source is not screenplay text; callers have to check.
KVSPText* KVReportImp::GetScriptSource() const {
    return dynamic_cast<KVSPText*>(&mSource);
}

KVReportStyle KVReportImp::MakeStyle(int kind) const {
    KVReportStyle style;
    style.element = mPrefs.FindElement(kind);
    return style;
}

KVReportStyle KVReportImp::MakeIndentedStyle(int kind, int steps) const {
    KVReportStyle style = MakeStyle(kind);
    // Only the style's own element is changed. A left indent of 36 with 2 steps becomes 36 + 2 *
    // 18 = 72.
    style.element.MergeParagraphDesc(KVParagraphDesc::MakeLeftIndent(
        style.element.GetParagraphDesc().GetLeftIndent() + steps * kIndentStep));
    return style;
}

void KVReportImp::ApplyElement(KVFolioText& text, const KVReportStyle& style) {
    KVReportWriter& writer = WriterFor(text);
    writer.SetFont(KVFontDesc(style.element.GetFontSpec()));
    const KVParagraphDesc paragraph = style.element.GetParagraphDesc();
    // The element's whole format goes first, because the two indents after it must override its
    // values. With a left indent of 72 and a hanging indent of 36, the left indent becomes 108 and
    // the first line's -36, so the first line starts at 72 and wrapped lines at 108. A hanging
    // indent of 0 still writes a first-line indent of 0.
    writer.SetParagraph(paragraph);
    writer.SetParagraph(KVParagraphDesc::MakeLeftIndent(paragraph.GetLeftIndent() + style.hangingIndent));
    writer.SetParagraph(KVParagraphDesc::MakeFirstIndent(-style.hangingIndent));
}

void KVReportImp::AppendTextInFont(KVFolioText& text, const std::string& value, const KVFontDesc& font) {
    WriterFor(text).AppendInFont(value, font, KVReportWriter::Scripts::kPerScript);
}

void KVReportImp::AppendText(KVFolioText& text, const std::string& value) {
    WriterFor(text).Append(value, KVReportWriter::Scripts::kAsGiven);
}

void KVReportImp::AppendStyledText(KVFolioText& text, const std::string& value) {
    WriterFor(text).Append(value, KVReportWriter::Scripts::kPerScript);
}

// Needs a report text: a generator made with a null report must not call this.
void KVReportImp::WriteTitle() {
    ApplyElement(*mReport, MakeStyle(1));
    AppendStyledText(GetReportTitle());
    // The first "\r" ends the title's paragraph and the second leaves an empty one below it.
    AppendText("\r\r");
}

void KVReportImp::SetTabStop(KVFolioText& text, int position, int kind) {
    WriterFor(text).SetTabStop(position, kind);
}

void KVReportImp::ClearTabStops(KVFolioText& text) {
    WriterFor(text).ClearTabStops();
}

void KVReportImp::SetPageHeaderAndFooter(const KVReportStyle& header, const KVReportStyle& footer,
                                         const std::function<void(KVFolioText&)>& extend) {
    // A report text that is not paged, or is null, has no place for headers, and the call does
    // nothing.
    auto* paged = dynamic_cast<KVMultiPageText*>(mReport);
    if (!paged) return;
    KVHeaderMgr& manager = paged->GetMultiPageData().headerMgr;
    manager.headerVisible = true;
    manager.footerVisible = true;
    manager.headerFirstPage = false;
    manager.footerFirstPage = true;
    const KVGenericRect<int> paper = KVPrintAreaInfo::GetCurrentPaperRect();
    std::unique_ptr<KVFolioText> head = manager.CreateHeaderText(paper);
    std::unique_ptr<KVFolioText> foot = manager.CreateFooterText(paper);
    // The new texts may come with content, so they are emptied and the insertion point is put at
    // the start.
    for (KVFolioText* text : {head.get(), foot.get()}) {
        const int length = text->GetTextLength();
        if (length > 0) text->SetText(KVString(), KVRangeSpec(0, length));
        text->SetSelection(KVRangeSpec(0, 0), false);
    }

    ApplyElement(*head, header);
    AppendStyledText(*head, GetReportTitle());
    SetTabStop(*head, header.element.GetParagraphDesc().GetRightIndent() - 1, kRightTab);
    AppendText(*head, "\t");
    KVEmbeddedHeaderObject page(KVEmbeddedHeaderObject::GetKindName(KVEmbeddedHeaderObject::kPageNumberField),
                                KVEmbeddedHeaderObject::kPageNumberField);
    // The page number is inserted straight into the text at its selection, past the writer.
    // Without this flush the title and tab would still be in the buffer and end up after the
    // number.
    WriterFor(*head).Flush();
    head->InsertEmbeddedRefAtSelection(page);
    // Moves past the inserted field, so that whatever the extension inserts at the selection
    // follows the page number.
    head->SetSelection(EndOf(*head), false);
    if (extend) extend(*head);

    // Puts in what the extension wrote through the writer, before the header is handed to the
    // manager.
    WriterFor(*head).Flush();

    ApplyElement(*foot, footer);
    KVEmbeddedHeaderObject date(KVEmbeddedHeaderObject::GetKindName(KVEmbeddedHeaderObject::kDateField),
                                KVEmbeddedHeaderObject::kDateField);
    // No footer text was appended, but the paragraph format set by ApplyElement has to be in place
    // before the date goes in.
    WriterFor(*foot).Flush();
    // The field takes the footer's format.
    foot->SetFontDesc(KVFontDesc(footer.element.GetFontSpec()), EndOf(*foot), Undo::kNone);
    foot->InsertEmbeddedRefAtSelection(date);

    manager.ReplaceText(KVHeaderMgr::Part::kHeader, *head);
    manager.ReplaceText(KVHeaderMgr::Part::kFooter, *foot);
    // Both texts are destroyed when this function returns. A writer left in the map would refer to
    // a dead text at the next flush, or be picked up by a new text at the same address.
    mWriters.erase(head.get());
    mWriters.erase(foot.get());
}

void KVReportImp::ExpandDualDialogues() {
    KVSPText* script = GetScriptSource();
    // A second call does nothing, so the blocks are not expanded twice.
    if (!script || mExpanded) return;
    script->ExpandDualDialogues();
    // Set once the expansion has succeeded; the destructor relies on it to know that the blocks
    // must be put back.
    mExpanded = true;
    if (KVScript* owner = script->GetScript()) owner->ScriptChanged();
}

void KVReportImp::RestoreDualDialogues() {
    KVSPText* script = GetScriptSource();
    if (!script || !mExpanded) return;
    // Cleared before the attempt, so if restoring throws, the destructor does not try again.
    mExpanded = false;
    script->RestoreDualDialogues();
    if (KVScript* owner = script->GetScript()) owner->ScriptChanged();
}
