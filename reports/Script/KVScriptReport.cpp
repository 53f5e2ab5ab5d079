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
#include "FolioText/Text/KVParagraphAppender.h"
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
    if (mCopying == Copying::kBuilt) {
        ReadRange(start, end);
        return;
    }
    mEndsBuilt = false;
    CopyRange(start, end);
}

int KVScriptReport::FindOrAddKind(Kind kind) {
    const auto found = std::find(mKinds.begin(), mKinds.end(), kind);
    if (found != mKinds.end()) return static_cast<int>(found - mKinds.begin());
    mKinds.push_back(std::move(kind));
    return static_cast<int>(mKinds.size()) - 1;
}

// Reads the paragraphs of the range for the last step to build: the range's text and runs read
// once, each paragraph with its text, its runs' formats and the report's element of its name. A
// range holding what only a paste carries (embedded objects, notes, alternates, user data) is
// kept whole, to paste.
void KVScriptReport::ReadRange(int start, int end) {
    KVSPText* script = GetScriptSource();
    const auto paste = [&] { mRead.push_back(Read{start, end, true, -1, {}, {}, std::nullopt}); };
    if (!script) return paste();
    KVSPText& source = *script;
    KVAttributedString whole;
    source.GetAttributedTextOfRange(whole, KVRangeSpec(start, end));
    const std::u16string units = KVString(whole.GetText()).ToUTF16();
    // Embedded objects (pictures, marks) have no place in an attributed string.
    if (static_cast<int>(units.size()) != end - start ||
        source.GetText(KVRangeSpec(start, end), KVFolioText::CaseMapping::kAsStored,
                       KVFolioText::EmbeddedMarks::kKeep)
                .ToUTF16()
                .size() != units.size())
        return paste();
    const KVElementList& elements = static_cast<KVSPText&>(*GetReport()).GetElements();
    KVSPParagraphDataMgr* sourceRuns = source.GetParagraphDataMgr();
    const std::vector<KVAttributedString::Run>& runs = whole.GetRuns();
    std::size_t nextRun = 0;
    const std::size_t first = mRead.size();
    for (int at = start; at < end;) {
        const std::size_t found = units.find(u'\r', static_cast<std::size_t>(at - start));
        const int next = found == std::u16string::npos ? end : start + static_cast<int>(found) + 1;
        const auto* run =
            sourceRuns ? dynamic_cast<const KVSPParagraphRun*>(sourceRuns->GetRunAt(KVPositionSpec(at)))
                       : nullptr;
        const bool starts = run && run->GetRange().start == at;
        if (starts && (run->GetScriptNoteCount() > 0 || !run->GetAltIDs().empty() ||
                       (run->GetUserData() && !run->GetUserData()->IsEmpty()))) {
            mRead.resize(first);
            return paste();
        }
        const KVElement* element = elements.FindByName(source.GetElement(KVRangeSpec(at)).GetName());
        const KVElement& chosen = element ? *element : elements.GetActionElement();
        Read read{at,
                  next,
                  false,
                  -1,
                  units.substr(static_cast<std::size_t>(at - start), static_cast<std::size_t>(next - at)),
                  {},
                  std::nullopt};
        Kind kind{chosen.GetParagraphSpec().GetStyleSheetID(), {}};
        int covered = at;
        while (nextRun < runs.size() && runs[nextRun].range.end <= at) ++nextRun;
        for (std::size_t r = nextRun; r < runs.size() && runs[r].range.start < next; ++r) {
            const int from = std::max(runs[r].range.start, covered);
            const int to = std::min(runs[r].range.end, next);
            if (to <= from) continue;
            if (from > covered) break;
            read.runs.push_back(to - from);
            kind.fonts.push_back(runs[r].font);
            covered = to;
        }
        // Units no run names: the paragraph is built the slow way.
        if (covered != next) {
            read.runs.clear();
            kind.fonts.clear();
        }
        read.kind = kind.fonts.empty() ? -1 : FindOrAddKind(std::move(kind));
        if (starts && !run->IsEmpty()) read.data = *run;
        mRead.push_back(std::move(read));
        at = next;
    }
}

void KVScriptReport::BuildRead() {
    FlushWriting();
    auto& report = static_cast<KVSPText&>(*GetReport());
    // The built paragraphs start after a break.
    if (const int length = report.GetTextLength();
        length > 0 && report.GetText(KVRangeSpec(length - 1, length), KVFolioText::CaseMapping::kAsStored,
                                     KVFolioText::EmbeddedMarks::kKeep)
                              .ToStdString() != "\r")
        report.ReplaceWithAttributedString(KVAttributedString("\r", {}), KVRangeSpec(length, length));
    // The formats of each kind, learnt from its first paragraph put in the slow way at the end of
    // the short text, which is then taken away again: formats are kept by value.
    struct Formats {
        int paragraph = -1;
        std::vector<int> runs;
        bool usable = false;
    };
    KVParagraphAppender appender(report);
    std::vector<Formats> formats(mKinds.size());
    const int learning = report.GetTextLength();
    std::vector<bool> learnt(mKinds.size(), false);
    int insertion = -1;
    for (const Read& read : mRead) {
        if (read.pasted || read.kind < 0 || learnt[static_cast<std::size_t>(read.kind)]) continue;
        learnt[static_cast<std::size_t>(read.kind)] = true;
        const int at = report.GetTextLength();
        BuildRange(read.start, read.end);
        Formats& kept = formats[static_cast<std::size_t>(read.kind)];
        kept.paragraph = appender.KeepParagraphFormat(at);
        kept.usable = kept.paragraph >= 0;
        int from = at;
        for (const int length : read.runs) {
            const int format = appender.KeepCharacterFormat({from, from + length});
            kept.usable = kept.usable && format >= 0;
            kept.runs.push_back(format);
            from += length;
        }
        insertion = appender.KeepInsertionStyle();
    }
    if (report.GetTextLength() > learning) report.RemoveRange(KVRangeSpec(learning, report.GetTextLength()));
    // Every paragraph in its place: those of a usable kind in one insertion, the others put in
    // (or pasted) where they stand.
    struct Placed {
        const Read* read;
        int offset;
    };
    std::vector<Placed> placed;
    int offset = report.GetTextLength();
    const auto afterBreak = [&report] {
        const int length = report.GetTextLength();
        if (length > 0 && report.GetText(KVRangeSpec(length - 1, length), KVFolioText::CaseMapping::kAsStored,
                                         KVFolioText::EmbeddedMarks::kKeep)
                                  .ToStdString() != "\r")
            report.ReplaceWithAttributedString(KVAttributedString("\r", {}), KVRangeSpec(length, length));
        return report.GetTextLength();
    };
    // A paragraph format goes with the first units that end in its paragraph: the paragraph's
    // own text, or for an empty paragraph the break before it.
    const auto usableAt = [&](std::size_t index) -> const Formats* {
        if (index >= mRead.size() || mRead[index].pasted || mRead[index].kind < 0) return nullptr;
        const Formats& kept = formats[static_cast<std::size_t>(mRead[index].kind)];
        return kept.usable ? &kept : nullptr;
    };
    const auto textLength = [](const Read& read) {
        const bool broken = !read.units.empty() && read.units.back() == u'\r';
        return static_cast<int>(read.units.size()) - (broken ? 1 : 0);
    };
    bool afterPaste = false;
    bool formatGiven = false;  // the paragraph format of the next paragraph went with a break
    for (std::size_t index = 0; index < mRead.size(); ++index) {
        const Read& read = mRead[index];
        const Formats* kept = usableAt(index);
        if (read.pasted) {
            appender.Flush();
            CopyRange(read.start, read.end);
            afterPaste = true;
            formatGiven = false;
            continue;
        }
        if (afterPaste) {
            offset = afterBreak();
            afterPaste = false;
        }
        const int length = textLength(read);
        if (!kept || (length == 0 && !formatGiven)) {
            appender.Flush();
            BuildRange(read.start, read.end);
            offset = report.GetTextLength();
            formatGiven = false;
            continue;
        }
        placed.push_back({&read, offset});
        bool given = formatGiven;
        int from = 0;
        int last = -1;
        for (std::size_t run = 0; run < read.runs.size(); ++run) {
            const int to = std::min(from + read.runs[run], length);
            if (to > from) {
                appender.Append(
                    read.units.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)),
                    kept->runs[run], given ? -1 : kept->paragraph);
                given = true;
            }
            last = kept->runs[run];
            from += read.runs[run];
        }
        formatGiven = false;
        if (length < static_cast<int>(read.units.size())) {
            // The break, in its run's format; it carries the next paragraph's format when that
            // paragraph has no text to carry it.
            const Formats* next = usableAt(index + 1);
            const bool carries = next && textLength(mRead[index + 1]) == 0;
            appender.Append(std::u16string(1, u'\r'), last, carries ? next->paragraph : -1);
            formatGiven = carries;
        }
        offset += static_cast<int>(read.units.size());
    }
    if (insertion >= 0) appender.SetInsertionStyleAfter(insertion);
    appender.Flush();
    // Scene number, label, bookmark and the rest of each paragraph's data, without the source's
    // notes and alternates.
    if (KVSPParagraphDataMgr* reportRuns = report.GetParagraphDataMgr())
        for (const Placed& paragraph : placed) {
            if (!paragraph.read->data) continue;
            KVSPParagraphRun copy = *paragraph.read->data;
            copy.SetScriptNoteIDs({});
            copy.SetAltIDs({});
            reportRuns->SetRunAt(copy, paragraph.offset);
            if (auto* made =
                    dynamic_cast<KVSPParagraphRun*>(reportRuns->GetRunAt(KVPositionSpec(paragraph.offset))))
                made->DetachUserData();
        }
    mEndsBuilt = !mRead.empty() && !mRead.back().pasted;
    mRead.clear();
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
    if (mCopying == Copying::kBuilt && position >= end) BuildRead();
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
