#include "reports/Framework/KVReportImp.h"

#include <algorithm>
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

KVRangeSpec EndOf(KVFolioText& text) {
    const int length = text.GetTextLength();
    return KVRangeSpec(length, length);
}

bool IsAscii(const std::string& value) {
    return std::all_of(value.begin(), value.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

KVReportImp::KVReportImp(KVFolioText& source, KVFolioText* report, KVReportPrefs& prefs,
                         std::string sourceTitle)
    : mSource(source), mReport(report), mPrefs(prefs), mSourceTitle(std::move(sourceTitle)) {
    mSavedSelection = mSource.GetSelection();
    mSavedScroll = mSource.GetScrollPosition();
    mSource.SuspendDrawing();
    if (mReport) mReport->SuspendDrawing();
}

KVReportImp::~KVReportImp() {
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

bool KVReportImp::DoStep(std::int32_t&) {
    return false;
}

void KVReportImp::Run() {
    KVIncrementalActionRunner runner(std::string(), GetProgressText(), this);
    runner.Run();
}

std::string KVReportImp::TitleBase(const std::string& title) {
    const std::size_t dot = title.rfind('.');
    return dot == std::string::npos ? title : title.substr(0, dot);
}

std::string KVReportImp::GetReportTitle() const {
    return TitleBase(mSourceTitle) + GetTitleSuffix();
}

int KVReportImp::ColumnPad() {
    static const int pad = KVUnitConversion::InchesToPoints(0.2);
    return pad;
}

KVSPText* KVReportImp::GetScriptSource() const {
    return dynamic_cast<KVSPText*>(&mSource);
}

KVReportStyle KVReportImp::MakeStyle(int kind) const {
    KVReportStyle style;
    style.element = mPrefs.FindElement(kind);
    return style;
}

void KVReportImp::ApplyElement(KVFolioText& text, const KVReportStyle& style) {
    KVFontDesc font(style.element.GetFontSpec());
    mFonts[&text] = font;
    const KVParagraphDesc paragraph = style.element.GetParagraphDesc();
    const KVRangeSpec end = EndOf(text);
    text.SetParagraphDesc(paragraph, end);
    text.SetParagraphDesc(KVParagraphDesc::MakeLeftIndent(paragraph.GetLeftIndent() + style.hangingIndent),
                          end);
    text.SetParagraphDesc(KVParagraphDesc::MakeFirstIndent(-style.hangingIndent), end);
    text.SetFontDesc(font, end, Undo::kNone);
}

void KVReportImp::AppendTextInFont(KVFolioText& text, const std::string& value, const KVFontDesc& font) {
    if (value.empty()) return;
    const int start = text.GetTextLength();
    text.ReplaceWithPlainText(value, nullptr, KVRangeSpec(start, start));
    const int end = text.GetTextLength();
    KVFontDesc applied = font;
    if (!IsAscii(value)) applied.SetFontValid(false);
    text.SetFontDesc(applied, KVRangeSpec(start, end), Undo::kNone);
    text.SetSelection(KVRangeSpec(end, end), false);
}

void KVReportImp::AppendText(KVFolioText& text, const std::string& value) {
    if (value.empty()) return;
    const int start = text.GetTextLength();
    text.SetText(value, KVRangeSpec(start, start));
    const int end = text.GetTextLength();
    const auto found = mFonts.find(&text);
    if (found != mFonts.end()) text.SetFontDesc(found->second, KVRangeSpec(start, end), Undo::kNone);
    text.SetSelection(KVRangeSpec(end, end), false);
}

void KVReportImp::AppendStyledText(KVFolioText& text, const std::string& value) {
    const auto found = mFonts.find(&text);
    AppendTextInFont(text, value, found != mFonts.end() ? found->second : KVFontDesc());
}

void KVReportImp::WriteTitle() {
    ApplyElement(*mReport, MakeStyle(1));
    AppendStyledText(GetReportTitle());
    AppendText("\r\r");
}

void KVReportImp::SetTabStop(KVFolioText& text, int position, int kind) {
    text.SetTab(KVStyleRunInfo(position, kind, true), EndOf(text));
}

void KVReportImp::ClearTabStops(KVFolioText& text) {
    const KVRangeSpec end = EndOf(text);
    for (KVStyleRunInfo tab : text.GetTabs(end)) {
        tab.SetType(0);
        text.SetTab(tab, end);
    }
}

void KVReportImp::SetPageHeaderAndFooter(const KVReportStyle& header, const KVReportStyle& footer,
                                         const std::function<void(KVFolioText&)>& extend) {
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
    head->InsertEmbeddedRefAtSelection(page);
    head->SetSelection(EndOf(*head), false);
    if (extend) extend(*head);

    ApplyElement(*foot, footer);
    KVEmbeddedHeaderObject date(KVEmbeddedHeaderObject::GetKindName(KVEmbeddedHeaderObject::kDateField),
                                KVEmbeddedHeaderObject::kDateField);
    foot->InsertEmbeddedRefAtSelection(date);

    manager.ReplaceText(KVHeaderMgr::Part::kHeader, *head);
    manager.ReplaceText(KVHeaderMgr::Part::kFooter, *foot);
    mFonts.erase(head.get());
    mFonts.erase(foot.get());
}

void KVReportImp::ExpandDualDialogues() {
    KVSPText* script = GetScriptSource();
    if (!script || mExpanded) return;
    script->ExpandDualDialogues();
    mExpanded = true;
    if (KVScript* owner = script->GetScript()) owner->ScriptChanged();
}

void KVReportImp::RestoreDualDialogues() {
    KVSPText* script = GetScriptSource();
    if (!script || !mExpanded) return;
    mExpanded = false;
    script->RestoreDualDialogues();
    if (KVScript* owner = script->GetScript()) owner->ScriptChanged();
}
