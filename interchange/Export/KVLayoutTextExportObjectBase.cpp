/*
 * Writes a document's laid-out lines as plain text, imitating indents, paragraph spacing, page
 * headers and scene numbers with spaces and line ends. WriteLines reads the layout at its first
 * call, then has WriteLine add one line after another to mOut and passes the batch to
 * WriteStepBytes, which a subclass can override. Paragraphs and number runs are found with cursors
 * that only move forward, so lines must be asked for in text order. Where the layout read ahead
 * has no answer for a position, the text itself is asked.
 */
#include "interchange/Export/KVLayoutTextExportObjectBase.h"

#include <algorithm>

#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVLaidOutLines.h"
#include "FolioText/Paragraphs/KVParagraphDescReader.h"
#include "engine/select/TEParagraphExtents.h"
#include "script/Elements/KVElementParagraphs.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::int32_t kDoubleSpacing = 0x20000;
constexpr std::int32_t kTripleSpacing = 0x30000;

}  // namespace

KVLayoutTextExportObjectBase::KVLayoutTextExportObjectBase(KVMultiPageText* text,
                                                           std::unique_ptr<KVOStream> stream,
                                                           const std::string& name, Headers headers,
                                                           SceneNumbers numbers)
    : KVDocumentExportObject(text, std::move(stream), name, kFileKind),
      mHeaders(headers),
      mSceneNumbers(numbers),
      mTextArea(text ? text->GetViewRect() : KVGenericRect<int>()) {}

KVLayoutTextExportObjectBase::~KVLayoutTextExportObjectBase() = default;

// Progress is counted in text offsets, the same unit as the position DoStep moves.
std::int32_t KVLayoutTextExportObjectBase::GetStepCount() {
    return GetTextLength();
}

int KVLayoutTextExportObjectBase::ToColumns(double points) {
    // The cast drops any fraction of a column, rounding toward zero.
    return static_cast<int>(points / kPointsPerInch * kColumnsPerInch);
}

bool KVLayoutTextExportObjectBase::DoStep(std::int32_t& position) {
    const int length = GetTextLength();
    if (length == 0) {
        // An empty text has no lines to trigger the header, so it is written here for the first
        // page; a document without a text gets none.
        if (mHeaders == Headers::kOn && GetText()) WritePageHeader(0);
        Write(mOut);
        mOut.clear();
        return false;
    }
    position = WriteLines(position);
    return position < length;
}

// The text must not be empty here: ReadLayout and WriteLine use it without a null check, and both
// callers test the length first.
int KVLayoutTextExportObjectBase::WriteLines(int position) {
    if (!mLines) ReadLayout();
    const int length = mLength;
    for (int lines = 0; lines < kLinesPerStep && position < length; ++lines) position = WriteLine(position);
    WriteStepBytes(mOut);
    mOut.clear();
    EstimateOutput(position, length);
    return position;
}

void KVLayoutTextExportObjectBase::WritePageHeader(int pageIndex) {
    // WriteLine calls this for every line; remembering the page lets only the first line on a page
    // bring its header. The index is stored before the test for a first page without a header, so
    // that page is settled after one call too.
    if (pageIndex == mLastPageIndex) return;
    mLastPageIndex = pageIndex;
    KVMultiPageText& text = *GetText();
    const KVHeaderMgr& headers = text.GetMultiPageData().headerMgr;
    if (pageIndex == 0 && !headers.headerFirstPage) return;
    if (pageIndex != 0) Put("\f");
    KVString shown = text.GetShownPartText(KVHeaderMgr::Part::kHeader, pageIndex);
    shown.StraightenQuotes();
    std::string line = shown.StdString();
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // Pads so that the header ends at kHeaderColumn: a header of 8 bytes gets kHeaderColumn - 8
    // spaces before it.
    PutSpaces(kHeaderColumn - static_cast<int>(line.size()));
    Put(line);
    Put(kLineEnd);
    Put(kLineEnd);
}

void KVLayoutTextExportObjectBase::ReadLayout() {
    KVMultiPageText& text = *GetText();
    mLength = GetTextLength();
    KVSPText* script = GetScriptText();
    mNumbers = script ? script->GetTextData().GetSceneNumberMgr() : nullptr;
    mLines = std::make_unique<KVLaidOutLines>(text);
    // A script's paragraphs are kept by its element walk while the text stays as it is (the scene
    // list and the continued marks share it): read there when it is kept, found in the text
    // otherwise (as after dual dialogues were laid flat).
    const std::shared_ptr<const KVElementParagraphs> kept =
        script ? KVElementParagraphs::IfKept(*script) : nullptr;
    if (!kept) {
        // Read by stretches ahead of the lines written (ParagraphHolding).
        mParagraphsByStretch = true;
        return;
    }
    mParagraphs.reserve(kept->GetParagraphs().size());
    for (const KVElementParagraphs::Paragraph& paragraph : kept->GetParagraphs())
        mParagraphs.push_back(paragraph.range);
    // Spacings are matched to paragraphs by index, so the two lists must be filled together and in
    // the same order.
    mSpacings = KVParagraphDescReader::ReadSpacing(text, mParagraphs);
}

// Replaces both lists with the paragraphs from the position on, up to kParagraphStretch units
// ahead or the text's end. Indexes and pointers into the old lists mean nothing afterwards, hence
// the cursor's return to 0.
void KVLayoutTextExportObjectBase::ReadParagraphStretch(int position) {
    KVMultiPageText& text = *GetText();
    const std::vector<TextEngine::ParagraphExtent> extents = TextEngine::GetParagraphRanges(
        text.GetEngineRef(), position, std::min(position + kParagraphStretch, mLength));
    mParagraphs.clear();
    for (const TextEngine::ParagraphExtent& extent : extents)
        mParagraphs.push_back({static_cast<int>(extent.start), static_cast<int>(extent.end)});
    mSpacings = KVParagraphDescReader::ReadSpacing(text, mParagraphs);
    mNextParagraph = 0;
}

// Gives the index of the paragraph holding the position, moving the cursor past those that end at
// or before it. The result is empty when no paragraph read holds the position or the spacings do
// not match the paragraphs in number; WriteLine then asks the text.
std::optional<std::size_t> KVLayoutTextExportObjectBase::ParagraphHolding(int position) {
    while (mNextParagraph < mParagraphs.size() && mParagraphs[mNextParagraph].end <= position)
        ++mNextParagraph;
    if (mParagraphsByStretch && mNextParagraph == mParagraphs.size() && position < mLength) {
        ReadParagraphStretch(position);
        while (mNextParagraph < mParagraphs.size() && mParagraphs[mNextParagraph].end <= position)
            ++mNextParagraph;
    }
    if (mNextParagraph < mParagraphs.size() && mParagraphs[mNextParagraph].start <= position &&
        mSpacings.size() == mParagraphs.size())
        return mNextParagraph;
    return std::nullopt;
}

std::string KVLayoutTextExportObjectBase::NumberText(int position) {
    if (!mNumbers || mSceneNumbers == SceneNumbers::kOff) return std::string();
    const KVSPParagraphDataMgr* data = mNumbers->GetParagraphDataMgr();
    if (!data) return std::string();
    // The run GetRunAt finds: an empty one at the position when it is the last, else the first
    // ending after the position when it starts at or before it.
    const KVSPParagraphDataMgr::Runs& runs = data->GetRuns();
    if (!runs.empty() && runs.back().GetRange() == KVGenericRange<int>(position, position))
        return KVSceneNumberMgr::GetRunText(runs.back(), KVSceneNumberMgr::kSceneNumberKind);
    while (mNumberRun < runs.size() && runs[mNumberRun].GetRange().end <= position) ++mNumberRun;
    // With runs [0, 20) and [50, 60), position 30 passes the first run and finds the second
    // starting later, so there is no number. The cursor stays on the second run, which then
    // answers for position 50.
    if (mNumberRun == runs.size() || runs[mNumberRun].GetRange().start > position) return std::string();
    return KVSceneNumberMgr::GetRunText(runs[mNumberRun], KVSceneNumberMgr::kSceneNumberKind);
}

int KVLayoutTextExportObjectBase::WriteLine(int position) {
    KVMultiPageText& text = *GetText();
    const int length = mLength;
    const KVLaidOutLines::Line* laidOut = mLines->StartingAt(position);
    const KVGenericRange<int> line = laidOut ? laidOut->range : text.GetLineRange(position);
    // At least one unit further, so that an empty line range cannot hold up the loop in
    // WriteLines.
    const int next = std::max(line.end, position + 1);
    // A line after the first of its paragraph keeps the paragraph found at its first line.
    if (!mParagraphDesc || position < mParagraph.start || position >= mParagraph.end) {
        mParagraphIndex = ParagraphHolding(position);
        mParagraph = mParagraphIndex ? mParagraphs[*mParagraphIndex] : text.GetParagraphRange(position);
        // This may point into mSpacings, which ParagraphHolding can have just refilled, so it is
        // cleared and looked up again when a line has text.
        mParagraphDesc = nullptr;
    }
    const bool firstLine = line.start == mParagraph.start;
    const int page = laidOut ? laidOut->page
                             : text.GetPageIndexAt(KVRangeSpec(position), KVFolioText::PageLayout::kLayOut);
    // The line's text without the carriage return or the blank it ends at.
    std::string& shown = mLineText;
    shown.clear();
    mShown.CutLineInto({position, std::min(line.end, length)}, shown);
    // Comes before the test for an empty line, so a page that opens with an empty line still gets
    // its header. The line's own text is so far only in mLineText, so the header goes out ahead of
    // it.
    if (mHeaders == Headers::kOn) WritePageHeader(page);
    // A line without text writes nothing, not even a line end; blank lines in the output come from
    // the spacing below.
    if (shown.empty()) return next;
    if (!mParagraphDesc) {
        if (mParagraphIndex) {
            mParagraphDesc = &mSpacings[*mParagraphIndex];
        } else {
            const KVParagraphDesc desc = text.GetParagraphDesc(KVRangeSpec(position));
            mOwnDesc = {desc.GetSpaceBefore(), desc.GetSpacing()};
            // Kept in a member because later lines of the same paragraph go on using the pointer.
            mParagraphDesc = &*mOwnDesc;
        }
    }
    const KVParagraphDescReader::Spacing& paragraph = *mParagraphDesc;
    if (firstLine) {
        // The converted space before the paragraph is used as a number of blank lines; a result of
        // 0 or less adds none.
        for (int k = ToColumns(paragraph.spaceBefore); k > 0; --k) Put(kLineEnd);
    }
    // Applies to each line with text, wrapped ones included: one blank line above for double
    // spacing, two for triple. Other spacing values add none.
    if (paragraph.spacing == kDoubleSpacing) Put(kLineEnd);
    if (paragraph.spacing == kTripleSpacing) {
        Put(kLineEnd);
        Put(kLineEnd);
    }
    const int left = laidOut ? laidOut->left
                             : text.GetCharacterRect(KVFolioText::RectOrigin::kDocument,
                                                     KVFolioText::RectUnits::kDocument, KVRangeSpec(position))
                                   .x;
    // Measured from the left edge of the text area, not of the page.
    const int indent = ToColumns(left - mTextArea.x);
    int spaces = indent;
    KVSceneNumberMgr* numbers = mNumbers;
    const std::string number = firstLine ? NumberText(position) : std::string();
    if (numbers && !number.empty() && numbers->GetShowLeft()) {
        // The number takes its room out of the indent so that the text keeps its column. With
        // indent 15 and number "12", d is 13: 8 spaces, the number and 5 spaces make 15. With
        // indent 6, d is 4: the number starts the line and 4 spaces follow.
        const int d = spaces - static_cast<int>(number.size());
        if (d >= 6) {
            PutSpaces(d - 5);
            spaces = 5;
        } else {
            spaces = d;
        }
        Put(number);
    }
    PutSpaces(spaces);
    Put(shown);
    if (numbers && !number.empty() && numbers->GetShowRight()) {
        const int right = ToColumns(numbers->GetRightPosition());
        const int column = indent + static_cast<int>(shown.size());
        // Makes the number end at the right position. With right 75, indent 15, a text of 10 bytes
        // and number "12", the text ends at column 25 and 48 spaces follow, so that 25 + 48 + 2 =
        // 75.
        PutSpaces(right - column - static_cast<int>(number.size()));
        Put(number);
    }
    Put(kLineEnd);
    return next;
}
