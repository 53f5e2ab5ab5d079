/*
 * Builds an engine document from the generated reference screenplay, so that benchmarks can
 * measure a long text with realistic formatting. The constructor starts the memory manager and the
 * engine, makes a default document and sets up its pages, then has the script filled in and laid
 * out. Filling gathers the whole text in one string and notes a paragraph run at each change of
 * element; the text goes in first, because the runs' sentinel is placed from the resulting text
 * length. The document stays locked from construction to destruction, which is what keeps the
 * record pointer handed to callers valid.
 */
#include "bench/EngineBenchDocument.h"

#include "bench/BenchScript.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/edit/TEInsertText.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineLayout.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/shape/TEShape.h"

#include <QString>

#include <algorithm>
#include <map>
#include <vector>

namespace KorvelBench {
namespace {

using namespace TextEngine;

constexpr std::int64_t kInch = 72;

// Indents are distances inward from the two edges of the text column. Dialogue's right indent of
// 108 takes the 7.5" edge in to 6.0".
const std::map<std::string, ElementFormat>& ElementFormats() {
    static const std::map<std::string, ElementFormat> formats = {
        {"Scene Heading", {0, 0, 24}},    {"Action", {0, 0, 12}}, {"Character", {158, 0, 12}},  // 3.7"
        {"Parenthetical", {115, 137, 0}},  // 3.1" to 5.6"
        {"Dialogue", {kInch, 108, 0}},     // 2.5" to 6.0"
        {"Transition", {324, 0, 12}},      // 6.0"
    };
    return formats;
}

// The name is stored with its length in front: name[0] is 14 here and the letters start at
// name[1].
FontRecord ScreenplayFont() {
    const std::u16string family = u"Courier Korvel";
    FontRecord font;
    font.name[0] = static_cast<std::uint16_t>(family.size());
    for (std::size_t i = 0; i < family.size(); ++i) font.name[i + 1] = family[i];
    return font;
}

// The text column is the one page rectangle (and so the bounds); the gap between two columns is
// the bottom margin of one page and the top margin of the next, so that pages repeat every 11".
void SetUpPages(MemoryRef ref, Document* doc) {
    // The order is top, left, bottom, right. The column is 648 points high, so the vertical gap
    // below comes to 792 - 648 = 144 points, two margins of an inch.
    constexpr Rect kColumn{kInch, 108, 10 * kInch, 540};
    MemoryRef pages = NewShape(doc->globals->memory, &kColumn);
    SetAreas(ref, nullptr, pages, nullptr);
    DisposeShape(pages);
    doc->docInfo.flags |= kPagesRepeatDown;
    doc->docInfo.verticalGap = 11 * kInch - (kColumn.bottom - kColumn.top);
}

// Style 0 (the one every unit gets) in the screenplay face at 12 points.
void SetUpStyle(Document* doc) {
    MemoryLock fonts(doc->fonts);
    FontRecord& font = fonts.As<FontRecord>()[0];
    font = ScreenplayFont();
    PrepareFontRecord(doc, &font);
    MemoryLock styles(doc->styles);
    StyleRecord& style = styles.As<StyleRecord>()[0];
    // The size is fixed point with 16 fraction bits, so 12 points are stored as 786432.
    style.pointSize = std::int64_t{12} << 16;
    if (style.procs.init) style.procs.init(doc, &style, &font);
}

// The paragraph runs (one per change of element) with the use counts they imply, the sentinel
// included.
void SetParagraphRuns(Document* doc, const std::vector<FormatRun>& runs) {
    // Needs at least one run, since the sentinel is a copy of the last one moved past the end of
    // the text.
    SetRecordCount(doc->paragraphRuns, static_cast<std::int64_t>(runs.size()) + 1);
    MemoryLock lock(doc->paragraphRuns);
    FormatRun* list = lock.As<FormatRun>();
    std::copy(runs.begin(), runs.end(), list);
    list[runs.size()] = runs.back();
    list[runs.size()].offset = doc->textLength + kSentinelExtra;
    MemoryLock paragraphs(doc->paragraphs);
    ParagraphRecord* records = paragraphs.As<ParagraphRecord>();
    // Counts are rebuilt from zero. Runs using records A, B, A give A a count of 3 and B a count
    // of 1, as the sentinel repeats the last A.
    for (std::int64_t i = 0; i < GetRecordCount(doc->paragraphs); ++i) records[i].useCount = 0;
    for (std::size_t i = 0; i <= runs.size(); ++i) ++records[list[i].recordIndex].useCount;
}

// The paragraph record of each element, added to the document on first use.
class ParagraphTable {
public:
    ParagraphTable(MemoryRef ref, const ElementFormat& column) : mRef(ref), mColumn(column) {}

    std::uint16_t IndexFor(const std::string& element) {
        const auto found = mIndex.find(element);
        if (found != mIndex.end()) return found->second;
        ParagraphRecord record;
        // The new record starts as a copy of record 0, so fields not set below keep the document's
        // defaults. The temporary lock lasts until the end of this statement, covering the read.
        GetRecord(MemoryLock(mRef).As<Document>()->paragraphs, 0, &record);
        const ElementFormat format = FormatFor(element);
        record.leftIndent = mColumn.left + format.left;
        record.rightIndent = mColumn.right + format.right;
        record.spaceBefore = format.spaceBefore;
        const auto index = static_cast<std::uint16_t>(AddParagraph(mRef, nullptr, 0, &record));
        mIndex[element] = index;
        return index;
    }

private:
    MemoryRef mRef;
    ElementFormat mColumn;
    std::map<std::string, std::uint16_t> mIndex;
};

// The paragraph's words with a real script's punctuation worked in, the same every run: a
// dash after every sixth word, every ninth in curly quotes, sentence ends as ellipses, and a
// number with a unit or currency in place of every eleventh.
std::string DenselyPunctuated(const std::string& text) {
    static const char* const kNumbers[] = {"12%", "$40", "9:30", "3.5 kg", "1,200"};
    std::string result;
    std::size_t word = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        // Without a further space the minimum gives the text's end, and from then passes it and
        // ends the loop. Two spaces in a row yield an empty piece that still counts as a word.
        const std::size_t space = std::min(text.find(' ', from), text.size());
        std::string piece = text.substr(from, space - from);
        // Words count from 0, so word 7 becomes kNumbers[2], "9:30". Replacing comes before
        // quoting: word 40 meets both conditions and turns into "12%" inside curly quotes.
        if (word % 11 == 7) piece = kNumbers[word % 5];
        if (word % 9 == 4) piece = "\u201C" + piece + "\u201D";
        // Two more periods turn "end." into "end...", on even words only. A word quoted above no
        // longer ends in a period and is left alone.
        if (!piece.empty() && piece.back() == '.' && word % 2 == 0) piece += "..";
        if (!result.empty()) result += ' ';
        result += piece;
        if (word % 6 == 5) result += " --";
        ++word;
        from = space + 1;
    }
    return result;
}

}  // namespace

ElementFormat FormatFor(const std::string& element) {
    const auto found = ElementFormats().find(element);
    return found != ElementFormats().end() ? found->second : ElementFormat{};
}

std::int64_t FillWithScript(MemoryRef ref, int scenes, const ElementFormat& column,
                            ScriptPunctuation punctuation) {
    const MemoryLock document(ref);
    Document* doc = document.As<Document>();
    SetUpStyle(doc);
    ParagraphTable paragraphs(ref, column);
    std::u16string text;
    std::vector<FormatRun> runs;
    std::int64_t count = 0;
    for (const ScriptParagraph& paragraph : ReferenceScript(scenes)) {
        const std::uint16_t index = paragraphs.IndexFor(paragraph.element);
        // Neighbouring paragraphs with the same record share a run. Its offset is the UTF-16
        // length gathered so far, which is a document offset only because the text is inserted at
        // 0 into an empty document.
        if (runs.empty() || runs.back().recordIndex != index)
            runs.push_back(FormatRun{static_cast<std::int64_t>(text.size()), index, 0, 0});
        const bool dense = punctuation == ScriptPunctuation::kDense;
        text += QString::fromStdString(dense ? DenselyPunctuated(paragraph.text) : paragraph.text)
                    .toStdU16String();
        text += u'\r';
        ++count;
    }
    InsertText(ref, text.data(), static_cast<std::int64_t>(text.size()), 0, kInsertBulk, 0, kDrawLayoutOnly);
    if (!runs.empty()) SetParagraphRuns(doc, runs);
    return count;
}

EngineBenchDocument::EngineBenchDocument(int scenes, ScriptPunctuation punctuation) {
    InitMemoryManager(&mEngine->memory, 0);
    StartEngine(&mEngine->globals, &mEngine->memory);
    mRef = NewDefaultDocument(&mEngine->globals);
    if (!mRef) return;
    mDoc = Lock<Document>(mRef);
    Build(scenes, punctuation);
}

// Teardown runs in reverse order of construction. The engine is stopped even if no document could
// be made, as it was started before that check.
EngineBenchDocument::~EngineBenchDocument() {
    if (mRef) {
        UnlockMemory(mRef);
        DisposeDocument(mRef);
    }
    StopEngine(&mEngine->globals);
    ShutdownMemoryManager(&mEngine->memory);
}

void EngineBenchDocument::Build(int scenes, ScriptPunctuation punctuation) {
    SetUpPages(mRef, mDoc);
    // The column passed is empty because the page rectangle already leaves out the side margins;
    // giving them here too would indent every paragraph twice.
    mParagraphs = FillWithScript(mRef, scenes, {}, punctuation);
    LayoutText(mDoc);
}

std::int64_t EngineBenchDocument::Pages() const {
    if (!mDoc || GetRecordCount(mDoc->blocks) < 1) return 0;
    TextBlock last;
    GetRecord(mDoc->blocks, GetRecordCount(mDoc->blocks) - 1, &last);
    // Containers count from 0, so an end line in container 11 means 12 pages.
    return last.endLine.container + 1;
}

// Needs a document that was made, and replaces each block's flags rather than adding to them.
// Nothing is laid out here; that is left to the caller.
void EngineBenchDocument::Invalidate() {
    MemoryLock lock(mDoc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t i = 0; i < GetRecordCount(mDoc->blocks); ++i) blocks[i].flags = kBlockEditedFlags;
}

}  // namespace KorvelBench
