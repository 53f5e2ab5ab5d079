#include "reports/Script/KVScriptReport.h"

#include <memory>

#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "reports/Framework/KVReportText.h"
#include "reports/Prefs/KVScriptReportPrefs.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVElementOptions.h"
#include "script/Text/KVSPText.h"

namespace ids = KVStrings::Korvel;

KVScriptReport::KVScriptReport(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                               KVReportPrefs& prefs)
    : KVReportImp(source, report, prefs, sourceTitle),
      mScriptPrefs(dynamic_cast<KVScriptReportPrefs*>(&prefs)) {
    ExpandDualDialogues();
}

KVScriptReport::~KVScriptReport() {
    RestoreDualDialogues();
}

std::int32_t KVScriptReport::GetStepCount() {
    return GetSource().GetTextLength();
}

std::string KVScriptReport::GetReportName() const {
    return KVString(ids::kScriptReportName).ToStdString();
}

std::string KVScriptReport::GetProgressText() const {
    return KVString(ids::kScriptReportProgress).ToStdString();
}

std::string KVScriptReport::GetTitleSuffix() const {
    return KVString(ids::kScriptReportTitleSuffix).ToStdString();
}

bool KVScriptReport::IsElementIncluded(int offset) {
    KVSPText* script = GetScriptSource();
    if (!script || !mScriptPrefs) return true;
    const KVElementList excluded = mScriptPrefs->GetExcludedElements();
    if (excluded.GetElements().empty()) return true;
    return excluded.FindByName(script->GetElement(KVRangeSpec(offset)).GetName()) == nullptr;
}

bool KVScriptReport::DoReportStep(std::int32_t& position) {
    if (!GetReport()) {
        position = GetSource().GetTextLength();
        return false;
    }
    auto* screenplay = dynamic_cast<KVSPText*>(GetReport());
    const bool asText = !screenplay || (mScriptPrefs && mScriptPrefs->GetReportFormat() == 1);
    if (asText)
        WriteTextStep(position);
    else
        WriteScriptStep(position);
    return position != GetSource().GetTextLength();
}

void KVScriptReport::WriteTextStep(std::int32_t& position) {
    KVFolioText& source = GetSource();
    const KVReportStyle body = MakeStyle(7);
    if (position == 0) {
        SetPageHeaderAndFooter();
        WriteTitle();
    }
    ApplyElement(*GetReport(), body);
    const int end = source.GetTextLength();
    for (int count = 0; count < kParagraphsPerStep && position < end; ++count) {
        const int next = KVReportText::ParagraphEnd(source, position);
        if (IsElementIncluded(position)) {
            const int lines = source.GetSpaceBeforeLines(KVRangeSpec(position, next));
            if (lines > 0) AppendText(std::string(static_cast<std::size_t>(lines), '\r'));
            std::string text = source
                                   .GetText(KVRangeSpec(position, next), KVFolioText::CaseMapping::kAsStored,
                                            KVFolioText::EmbeddedMarks::kStrip)
                                   .ToStdString();
            if (text.empty() || text.back() != '\r') text += '\r';
            AppendStyledText(text);
        }
        position = next > position ? next : end;
    }
}

void KVScriptReport::CopyRange(int start, int end) {
    if (end <= start) return;
    FlushWriting();
    auto& report = static_cast<KVSPText&>(*GetReport());
    std::unique_ptr<KVFolioScrapText> scrap = GetSource().CopyToNewScrap(KVRangeSpec(start, end));
    const int at = report.GetTextLength();
    report.PasteScrap(*scrap, KVRangeSpec(at, at));
    const int after = report.GetTextLength();
    report.SetSelection(KVRangeSpec(after, after), false);
}

void KVScriptReport::WriteScriptStep(std::int32_t& position) {
    KVFolioText& source = GetSource();
    auto& report = static_cast<KVSPText&>(*GetReport());
    if (position == 0) {
        if (KVSPText* script = GetScriptSource()) {
            KVElementList elements = script->GetElements();
            report.SetElements(elements, KVElementRestyle::kYes);
        }
        WriteTitle();
        SetPageHeaderAndFooter();
    }
    const int end = source.GetTextLength();
    // The pasted paragraphs are laid out when the window shows them or they are read, not after
    // every paste.
    KVLayoutBatch batch(report);
    int runStart = -1;
    for (int count = 0; count < kParagraphsPerStep && position < end; ++count) {
        const int next = KVReportText::ParagraphEnd(source, position);
        if (IsElementIncluded(position)) {
            if (runStart < 0) runStart = position;
            if (mCopying == Copying::kParagraphs) {
                CopyRange(runStart, next);
                runStart = -1;
            }
        } else if (runStart >= 0) {
            CopyRange(runStart, position);
            runStart = -1;
        }
        position = next > position ? next : end;
    }
    if (runStart >= 0) CopyRange(runStart, position);
    FlushWriting();
    batch.End(KVLayoutBatch::Finish::kLeaveMarked);
}

void KVScriptReport::SetPageHeaderAndFooter() {
    if (!GetReport()) return;
    KVReportImp::SetPageHeaderAndFooter(MakeStyle(8), MakeStyle(9), nullptr);
}
