#include "reports/Script/KVScriptReport.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Common/Document/KVUserDataCollection.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "reports/Framework/KVReportText.h"
#include "reports/Prefs/KVScriptReportPrefs.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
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
            const int lines =
                source.GetStyleSheetParagraphs().GetSpaceBeforeLines(KVRangeSpec(position, next));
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

bool KVScriptReport::CanBuild(int start, int end) {
    KVSPText* source = GetScriptSource();
    if (!source) return false;
    // Embedded objects (pictures, marks) have no place in an attributed string.
    const KVString text = source->GetText(KVRangeSpec(start, end), KVFolioText::CaseMapping::kAsStored,
                                          KVFolioText::EmbeddedMarks::kKeep);
    KVAttributedString plain;
    source->GetAttributedTextOfRange(plain, KVRangeSpec(start, end));
    if (KVString(plain.GetText()).ToUTF16().size() != text.ToUTF16().size()) return false;
    KVSPParagraphDataMgr* runs = source->GetParagraphDataMgr();
    if (!runs) return true;
    for (int at = start; at < end;) {
        if (const auto* run = dynamic_cast<const KVSPParagraphRun*>(runs->GetRunAt(KVPositionSpec(at)));
            run && run->GetRange().start == at &&
            (run->GetScriptNoteCount() > 0 || !run->GetAltIDs().empty() ||
             (run->GetUserData() && !run->GetUserData()->IsEmpty())))
            return false;
        const int next = KVReportText::ParagraphEnd(*source, at);
        at = next > at ? next : end;
    }
    return true;
}

void KVScriptReport::BuildRange(int start, int end) {
    FlushWriting();
    KVSPText& source = *GetScriptSource();
    auto& report = static_cast<KVSPText&>(*GetReport());
    const KVElementList& elements = report.GetElements();
    KVSPParagraphDataMgr* sourceRuns = source.GetParagraphDataMgr();
    KVSPParagraphDataMgr* reportRuns = report.GetParagraphDataMgr();
    // The text of every paragraph, put in with one insertion (an insertion lays out the block it
    // goes into), then each paragraph's element and the source's character formats, fonts
    // included: format changes are laid out once, when the report is shown or read.
    struct Built {
        int offset;  // in the inserted text, in UTF-16 units
        KVStyleSheetID style;
        const KVSPParagraphRun* run;
    };
    std::vector<Built> built;
    std::string text;
    std::vector<KVAttributedString::Run> runs;
    int units = 0;
    for (int at = start; at < end;) {
        const int next = std::min(KVReportText::ParagraphEnd(source, at), end);
        // Each paragraph takes the report's element of the same name.
        const KVElement* element = elements.FindByName(source.GetElement(KVRangeSpec(at)).GetName());
        const KVElement& chosen = element ? *element : elements.GetActionElement();
        const auto* run =
            sourceRuns ? dynamic_cast<const KVSPParagraphRun*>(sourceRuns->GetRunAt(KVPositionSpec(at)))
                       : nullptr;
        built.push_back({units, chosen.GetParagraphSpec().GetStyleSheetID(),
                         run && run->GetRange().start == at && !run->IsEmpty() ? run : nullptr});
        KVAttributedString piece;
        source.GetAttributedTextOfRange(piece, KVRangeSpec(at, next));
        for (KVAttributedString::Run part : piece.GetRuns()) {
            part.range.start += units - at;
            part.range.end += units - at;
            runs.push_back(part);
        }
        text += piece.GetText();
        units += next - at;
        at = next > at ? next : end;
    }
    // A pasted range ends with its last paragraph's text: the built ones start after a break.
    if (const int length = report.GetTextLength();
        length > 0 && report.GetText(KVRangeSpec(length - 1, length), KVFolioText::CaseMapping::kAsStored,
                                     KVFolioText::EmbeddedMarks::kKeep)
                              .ToStdString() != "\r")
        report.ReplaceWithAttributedString(KVAttributedString("\r", {}), KVRangeSpec(length, length));
    const int inserted = report.GetTextLength();
    // The paragraphs an insertion makes take the element of the one it goes into: the empty last
    // paragraph gets the most frequent element first, and only the others are restyled.
    std::map<std::pair<std::int32_t, std::int32_t>, int> uses;
    for (const Built& paragraph : built)
        ++uses[{paragraph.style.GetStyleID(), paragraph.style.GetParagraphStyleID()}];
    const KVStyleSheetID* common = nullptr;
    int most = 0;
    for (const Built& paragraph : built)
        if (const int count = uses[{paragraph.style.GetStyleID(), paragraph.style.GetParagraphStyleID()}];
            count > most) {
            most = count;
            common = &paragraph.style;
        }
    if (common) report.GetStyleSheetParagraphs().ApplyStyleSheetToEndParagraph(*common);
    // The text goes in plain: the elements give it their fonts, then the source's formats go over
    // them once.
    report.ReplaceWithAttributedString(KVAttributedString(text, {}), KVRangeSpec(inserted, inserted));
    for (const Built& paragraph : built) {
        const int at = inserted + paragraph.offset;
        if (!common || !(paragraph.style == *common))
            report.KVFolioText::ApplyStyleSheetToParagraph(paragraph.style, KVRangeSpec(at),
                                                           KVFolioText::LineBreaks::kKeep);
        // Scene number, label, bookmark and the rest of the paragraph's data, without the
        // source's notes and alternates.
        if (paragraph.run && reportRuns) {
            KVSPParagraphRun copy = *paragraph.run;
            copy.SetScriptNoteIDs({});
            copy.SetAltIDs({});
            reportRuns->SetRunAt(copy, at);
            if (auto* made = dynamic_cast<KVSPParagraphRun*>(reportRuns->GetRunAt(KVPositionSpec(at))))
                made->DetachUserData();
        }
    }
    for (const KVAttributedString::Run& run : runs)
        if (run.range.end > run.range.start)
            report.ApplyFontDesc(run.font, KVRangeSpec(inserted + run.range.start, inserted + run.range.end),
                                 KVFolioText::UndoRecording::kNone);
    const int after = report.GetTextLength();
    report.SetSelection(KVRangeSpec(after, after), false);
}

void KVScriptReport::WriteRange(int start, int end) {
    if (end <= start) return;
    mEndsBuilt = mCopying == Copying::kBuilt && CanBuild(start, end);
    if (mEndsBuilt)
        BuildRange(start, end);
    else
        CopyRange(start, end);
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
    // The report's paragraphs are laid out when the window shows them or they are read, not after
    // every paragraph.
    KVLayoutBatch batch(report);
    int runStart = -1;
    for (int count = 0; count < kParagraphsPerStep && position < end; ++count) {
        const int next = KVReportText::ParagraphEnd(source, position);
        if (IsElementIncluded(position)) {
            if (runStart < 0) runStart = position;
            if (mCopying == Copying::kParagraphs) {
                WriteRange(runStart, next);
                runStart = -1;
            }
        } else if (runStart >= 0) {
            WriteRange(runStart, position);
            runStart = -1;
        }
        position = next > position ? next : end;
    }
    if (runStart >= 0) WriteRange(runStart, position);
    FlushWriting();
    // As a pasted range does, the report ends with the last paragraph's text, not with an empty
    // paragraph after its break.
    if (position >= end && mEndsBuilt) {
        const int length = report.GetTextLength();
        if (length > 0 && report.GetText(KVRangeSpec(length - 1, length), KVFolioText::CaseMapping::kAsStored,
                                         KVFolioText::EmbeddedMarks::kKeep)
                                  .ToStdString() == "\r")
            report.SetText(KVString(), KVRangeSpec(length - 1, length));
    }
    batch.End(KVLayoutBatch::Finish::kLeaveMarked);
}

void KVScriptReport::SetPageHeaderAndFooter() {
    if (!GetReport()) return;
    KVReportImp::SetPageHeaderAndFooter(MakeStyle(8), MakeStyle(9), nullptr);
}
