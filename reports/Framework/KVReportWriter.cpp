/*
 * Gathers report text and its formats in memory, then adds them to the end of a KVFolioText in one
 * go. Appending grows three records together: the UTF-8 text, the character runs counted in UTF-16
 * units, and a paragraph entry for each carriage return plus one for the paragraph being written.
 * Flush inserts the text with its runs, then matches the paragraph entries to offsets counted from
 * the same text, so the three records must stay in step. After a flush they start afresh, while
 * the current font is kept.
 */
#include "reports/Framework/KVReportWriter.h"

#include <algorithm>
#include <utility>

#include "Common/Fonts/KVCharsetDetector.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "reports/Framework/KVReportText.h"

namespace {

bool IsAscii(const std::string& value) {
    return std::all_of(value.begin(), value.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

KVReportWriter::KVReportWriter(KVFolioText& text) : mText(text) {
    mParagraphs.emplace_back();
}

void KVReportWriter::SetParagraph(const KVParagraphDesc& desc) {
    KVReportText::MergeValidFields(Current().desc, desc);
    // A format change alone makes IsEmpty false, so Flush still applies it when no text was
    // collected.
    mFormatsChanged = true;
}

void KVReportWriter::SetTabStop(int position, int kind) {
    Current().tabs.set[position] = kind;
    mFormatsChanged = true;
}

void KVReportWriter::ClearTabStops() {
    // This also drops the stops set earlier for this paragraph; those set after the call survive
    // the clearing in ApplyTabs.
    Current().tabs = Tabs{true, {}};
    mFormatsChanged = true;
}

void KVReportWriter::Append(const std::string& text, Scripts scripts) {
    AppendInFont(text, mFont, scripts);
}

void KVReportWriter::AddRun(int units, const KVFontDesc& font) {
    // A piece in the format of the one before lengthens its run: fewer runs, fewer format changes
    // when the text goes in.
    if (!mRuns.empty() && mRuns.back().range.end == mUnits && mRuns.back().font == font)
        mRuns.back().range.end += units;
    else
        mRuns.emplace_back(KVGenericRange<int>{mUnits, mUnits + units}, font);
    mUnits += units;
}

void KVReportWriter::AppendInFont(const std::string& text, const KVFontDesc& font, Scripts scripts) {
    if (text.empty()) return;
    if (scripts == Scripts::kAsGiven || IsAscii(text)) {
        // Runs are measured in UTF-16 units, not bytes: "é" is two bytes in UTF-8 but one unit
        // here.
        AddRun(static_cast<int>(KVString(text).ToUTF16().size()), font);
    } else {
        KVCharsetDetector detector(KVCharsetDetector::kNonLatinScripts);
        const KVAttributedString& pieces = detector.SetString(text);
        const int start = mUnits;
        for (const KVAttributedString::Run& run : pieces.GetRuns()) {
            if (run.range.end <= run.range.start) continue;
            KVFontDesc runFont = font;
            if (run.font.IsFontValid()) runFont.SetName(run.font.GetName());
            // Piece ranges count from the start of this text, while AddRun writes at mUnits. With
            // start 10, a piece from 4 to 7 becomes the run 14 to 17.
            mUnits = start + run.range.start;
            AddRun(run.range.end - run.range.start, runFont);
        }
        mUnits = start + static_cast<int>(KVString(text).ToUTF16().size());
        if (mRuns.empty() || mRuns.back().range.end < mUnits)
            mRuns.emplace_back(KVGenericRange<int>{start, mUnits}, font);
    }
    // Looking for '\r' byte by byte works because UTF-8 uses no byte below 0x80 inside a longer
    // character.
    mCollected += text;
    // Each carriage return starts a paragraph in the format of the one it ends.
    for (char c : text)
        if (c == '\r') mParagraphs.push_back(mParagraphs.back());
}

bool KVReportWriter::SameFormat(const Paragraph& a, const Paragraph& b) {
    return a.desc.Matches(b.desc) && a.tabs == b.tabs;
}

// Old stops at positions that tabs.set also names are not removed first, since the second loop
// sets them anyway.
void KVReportWriter::ApplyTabs(const Tabs& tabs, const KVRangeSpec& range) {
    if (tabs.cleared)
        for (KVStyleRunInfo tab : mText.GetTabs(range))
            if (!tabs.set.contains(tab.GetPosition())) {
                tab.SetType(0);
                mText.SetTab(tab, range);
            }
    for (const auto& [position, kind] : tabs.set) mText.SetTab(KVStyleRunInfo(position, kind, true), range);
}

void KVReportWriter::ApplyParagraphs(int insertedAt) {
    // Where each collected paragraph starts: the first is the paragraph that held the text's end.
    std::vector<int> starts{mText.GetParagraphRange(insertedAt).start};
    // With "ab\rc" inserted at 10 into a last paragraph that starts at 6, the starts are 6 and 13.
    // There is one start for each entry of mParagraphs, which the loop below relies on.
    int offset = insertedAt;
    for (char16_t unit : KVString(mCollected).ToUTF16()) {
        ++offset;
        if (unit == u'\r') starts.push_back(offset);
    }
    const int length = mText.GetTextLength();
    for (std::size_t first = 0; first < mParagraphs.size();) {
        std::size_t last = first + 1;
        while (last < mParagraphs.size() && SameFormat(mParagraphs[first], mParagraphs[last])) ++last;
        const Paragraph& paragraph = mParagraphs[first];
        const int start = starts[first];
        // Up to the carriage return of the group's last paragraph, or to the end of the text.
        const int end = last < starts.size() ? starts[last] - 1 : length;
        const KVRangeSpec range(start, std::max(start, end));
        // A description with no valid field is not applied, so an untouched paragraph keeps the
        // format the text gives it.
        if (paragraph.desc.IsAlignmentValid() || paragraph.desc.IsFirstIndentValid() ||
            paragraph.desc.IsLeftIndentValid() || paragraph.desc.IsRightIndentValid() ||
            paragraph.desc.IsSpaceBeforeValid() || paragraph.desc.IsLeadingValid() ||
            paragraph.desc.IsSpacingValid() || paragraph.desc.IsNewPageValid() ||
            paragraph.desc.IsStyleSheetIDValid())
            mText.SetParagraphDesc(paragraph.desc, range);
        if (paragraph.tabs.cleared || !paragraph.tabs.set.empty()) ApplyTabs(paragraph.tabs, range);
        first = last;
    }
}

void KVReportWriter::Flush() {
    if (IsEmpty()) return;
    // Taken before the insertion, because ApplyParagraphs counts the new paragraphs from the old
    // end.
    const int at = mText.GetTextLength();
    KVLayoutBatch batch(mText);
    if (!mCollected.empty()) {
        const KVAttributedString string(mCollected, mRuns);
        mText.ReplaceWithAttributedString(string, KVRangeSpec(at, at));
    }
    ApplyParagraphs(at);
    // Laid out when the window shows it, or when it is read or printed.
    batch.End(KVLayoutBatch::Finish::kLeaveMarked);
    const int end = mText.GetTextLength();
    mText.SetSelection(KVRangeSpec(end, end), false);
    mRuns.clear();
    mCollected.clear();
    mUnits = 0;
    // The new entry is blank although the text's last paragraph keeps its format: only what is set
    // from now on is applied to it.
    mParagraphs.assign(1, Paragraph());
    mFormatsChanged = false;
}
