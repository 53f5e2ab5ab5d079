/*
 * Turns a laid-out text into RTF over repeated DoStep calls. The first call gathers the style runs
 * and their fonts and writes the header, which needs those fonts for its font table; later calls
 * write batches of runs, and the call that writes the last run also closes the outermost brace. A
 * run's bytes are its format words, kept for reuse by later runs of the same format, followed by
 * its escaped text. Fonts and styles are referred to by number, so the numbers written in the
 * header's tables and in the runs must be made the same way.
 */
#include "interchange/Export/KVRTFExportObject.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <set>
#include <string_view>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontMetrics.h"
#include "Common/Fonts/KVFontTable.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVByteScan.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVSPText.h"
#include "xml/Text/KVXMLRunFormats.h"

namespace {

// RTF measures in twentieths of a point, so point values are multiplied by this before they are
// written.
constexpr int kTwips = 20;
constexpr std::uint32_t kBold = 0x1;
constexpr std::uint32_t kItalic = 0x2;
constexpr std::uint32_t kUnderline = 0x4;
constexpr std::uint32_t kAllCaps = 0x8000;

// A control word and its number.
void AppendWord(std::string& out, std::string_view word, int value) {
    // An int takes at most 11 characters with its sign, so to_chars cannot run out of room and its
    // error code needs no check.
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    out += word;
    out.append(digits, written.ptr);
}

void AppendUnit(std::string& out, std::uint32_t unit) {
    const int value = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += "\\u" + std::to_string(value) + "?";
}

}  // namespace

KVRTFExportObject::KVRTFExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream,
                                     const std::string& name)
    : KVDocumentExportObject(text, std::move(stream), name, kFileKind) {}

KVRTFExportObject::~KVRTFExportObject() = default;

// One position for the header, one per text unit and one for the close. A text of 100 units counts
// 102: the header step reaches 1, the last run 101, and DoStep then sets 102.
std::int32_t KVRTFExportObject::GetStepCount() {
    return GetTextLength() + 2;
}

std::string KVRTFExportObject::Escaped(const std::string& utf8, bool last) {
    std::string out;
    // The extra eighth is an estimate of the room escapes take; a text with more of them just
    // makes the string grow.
    out.reserve(utf8.size() + utf8.size() / 8 + 8);
    AppendEscaped(utf8, last, out);
    return out;
}

void KVRTFExportObject::AppendEscaped(std::string_view utf8, bool last, std::string& out) {
    // The bytes written as they are, by table: ASCII but the line ends, the tab, the braces and
    // the backslash. The spans of them go in whole; every other character is escaped.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = true;
        for (const char c : {'\r', '\n', '\t', '{', '}', '\\'}) plain[static_cast<unsigned char>(c)] = false;
        return plain;
    }();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    // The spans are passed over eight bytes at a time: a word may hold a byte to escape when it
    // holds a control, a byte above 'z' (the braces, past ASCII) or a backslash.
    const auto escaped = [](unsigned char c) { return !kPlain[c]; };
    // This test may flag a word that needs no escaping, such as one holding a tilde, but it must
    // not miss one that does. A character newly taken out of kPlain therefore has to be covered
    // here too, or whole words holding it could be passed over.
    const auto mayHold = [](std::uint64_t word) {
        using namespace KVByteScan;
        return (HasLess(word, 0x20) | HasMore(word, 'z') | Has(word, '\\')) != 0;
    };
    for (std::int32_t i = 0; i < length;) {
        const auto span = static_cast<std::int32_t>(
            KVByteScan::FindFlagged(utf8, static_cast<std::size_t>(i), escaped, mayHold));
        out.append(utf8.data() + i, static_cast<std::size_t>(span - i));
        i = span;
        if (i == length) break;
        UChar32 c = 0;
        // U8_NEXT moves i past the whole character, so the loop header has no increment and the
        // cases below can simply continue. Ill-formed UTF-8 comes back negative and is written as
        // the replacement character U+FFFD.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) c = 0xFFFD;
        switch (c) {
            case '\r':
                out += "\\par ";
                continue;
            case '\n':
                out += "\\line ";
                continue;
            case '\t':
                out += "\\tab ";
                continue;
            case '{':
                out += "\\{";
                continue;
            case '}':
                out += "\\}";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            default:
                break;
        }
        if (c > 0xFFFF) {
            AppendUnit(out, U16_LEAD(c));
            AppendUnit(out, U16_TRAIL(c));
        } else {
            AppendUnit(out, static_cast<std::uint32_t>(c));
        }
    }
    if (last) out += "\\par ";
}

int KVRTFExportObject::FontNumber(const std::string& name) {
    // The runs share few fonts: each name is looked up in the font table once.
    for (const auto& [known, number] : mFontNumbers)
        if (known == name) return number;
    // The 1 added here matches the i + 1 WriteFontTable gives its entries, so a \f number in a run
    // or style points at the right font. Change both together.
    const int number = KVFontTable::GetInstance().IndexOf(name) + 1;
    mFontNumbers.emplace_back(name, number);
    return number;
}

// The height is kept by name, size and style, so an offscreen graphics is created once per
// distinct font and not per run. Where there is no graphics factory or no offscreen graphics can
// be made, the font's size stands in for the height, and that value is kept as well.
int KVRTFExportObject::LineHeight(const KVFontSpec& font) {
    const std::string key =
        font.GetName() + "/" + std::to_string(font.GetSize()) + "/" + std::to_string(font.GetStyle());
    const auto found = mLineHeights.find(key);
    if (found != mLineHeights.end()) return found->second;
    int height = font.GetSize();
    if (KVGraphicsFactory::TryGetInstance()) {
        if (const std::unique_ptr<KVGraphics> measuring = KVGraphics::CreateOffscreen())
            height = measuring->GetFontMetrics(font).GetHeight();
    }
    mLineHeights.emplace(key, height);
    return height;
}

int KVRTFExportObject::ViewRight() const {
    const KVGenericRect<int> view = GetText()->GetViewRect();
    return view.x + view.width;
}

// Fills mRuns in text order and, through FontOf, mFonts. For an empty text it leaves both empty,
// and the export then consists of the header and the closing brace.
void KVRTFExportObject::CollectRuns() {
    KVMultiPageText* text = GetText();
    const int length = GetTextLength();
    if (!text || length == 0) return;
    KVSPText* script = GetScriptText();
    const KVElementList* elements = script ? &script->GetElements() : nullptr;
    KVStyleRunIterator walk(*text, KVRangeSpec(0, length), TextEngine::WalkerParagraphs::kWith);
    // A run has the format of its style record alone: each record's is read once. The runs'
    // bounds and paragraph records are read where the walk holds them, no run copied out.
    KVXMLRunFormats formats(*text);
    // The runs go forward through the text: each one's element is its paragraph's, read in the
    // same walk.
    ElementWalk paragraphs(*this);
    KVStyleRunIterator::Span span;
    while (walk.NextSpan(&span)) {
        RunInfo info;
        info.start = static_cast<int>(span.start);
        // The walk's last span may reach past the text's length; it is cut there, and a span left
        // with nothing is skipped. DoStep advances its position by these lengths.
        info.end = static_cast<int>(std::min<std::int64_t>(span.end, length));
        if (info.end <= info.start) continue;
        const TextEngine::ParagraphRecord& paragraph = walk.GetSpanParagraph();
        info.alignment = static_cast<int>(paragraph.alignment);
        info.firstIndent = static_cast<int>(paragraph.firstIndent);
        info.leftIndent = static_cast<int>(paragraph.leftIndent);
        info.rightIndent = static_cast<int>(paragraph.rightIndent);
        info.spaceBefore = static_cast<int>(paragraph.spaceBefore);
        info.spacingCode = KVStyleRun::SpacingCodeOf(paragraph);
        info.styleIndex = span.styleIndex;
        info.font = FontOf(info.styleIndex, {info.start, info.end}, formats);
        if (elements) {
            const KVElementParagraphs::Paragraph* holding = paragraphs.At(info.start);
            const KVElement* element =
                holding ? holding->element : script->GetElementAt(KVRangeSpec(info.start, info.start));
            // IndexOf counts from 0, and the added 1 turns both a missing element and an index of
            // -1 into 0. The result is the \s number, which agrees with the index + 1 that
            // WriteStyleLine writes.
            info.element = (element ? elements->IndexOf(*element) : -1) + 1;
        }
        mRuns.push_back(info);
    }
}

// Gives the run's place in mFonts, reading the font through the formats on a miss. mFontOfRecord
// grows to the highest record met, with -1 marking records not read yet; a run with a negative
// style index adds a new entry on each call.
int KVRTFExportObject::FontOf(std::int64_t styleIndex, KVGenericRange<int> range, KVXMLRunFormats& formats) {
    // A run without a style record has a font of its own; a record's font is read once.
    const bool recorded = styleIndex >= 0;
    const auto record = static_cast<std::size_t>(recorded ? styleIndex : 0);
    if (recorded && record < mFontOfRecord.size() && mFontOfRecord[record] >= 0) return mFontOfRecord[record];
    const auto place = static_cast<int>(mFonts.size());
    mFonts.push_back(formats.Get(styleIndex, range));
    if (recorded) {
        if (record >= mFontOfRecord.size()) mFontOfRecord.resize(record + 1, -1);
        mFontOfRecord[record] = place;
    }
    return place;
}

// Must run after CollectRuns, since it takes the runs' fonts from mFonts, and adds those of a
// script's elements because the style sheet refers to them too. Entries go out in the order of the
// system table, numbered by their place there, so the numbers may have gaps.
void KVRTFExportObject::WriteFontTable() {
    std::vector<std::string> used;
    std::set<std::string> seen;
    auto add = [&](const std::string& name) {
        if (seen.insert(name).second) used.push_back(name);
    };
    if (KVSPText* script = GetScriptText())
        for (const KVElement& element : script->GetElements().GetElements())
            add(element.GetFontSpec().GetName());
    for (const KVFontDesc& font : mFonts) add(font.GetName());
    const KVFontTable& table = KVFontTable::GetInstance();
    int written = 0;
    for (int i = 0; i < table.GetCount(); ++i) {
        const KVFontTable::Entry* entry = table.GetItem(i);
        if (!entry || !seen.count(entry->name)) continue;
        std::string piece =
            "{\\f" + std::to_string(i + 1) + "\\fcharset0 " + Escaped(entry->name, false) + ";}";
        ++written;
        // Breaks the table into lines after entries 3, 7, 11 and so on.
        if (written >= 3 && (written - 3) % 4 == 0) piece += "\r";
        Write(piece);
    }
}

// Needs a script, which WriteHeader checks before calling. The style's number is the element's
// index + 1, leaving 0 for the Normal style written ahead of these lines.
void KVRTFExportObject::WriteStyleLine(std::size_t index) {
    KVSPText* script = GetScriptText();
    const KVElementList& list = script->GetElements();
    const KVElement& element = list.GetElements()[index];
    const KVFontSpec& font = element.GetFontSpec();
    const KVParagraphSpec& paragraph = element.GetParagraphSpec();
    const int height = LineHeight(font);
    std::string line = "{\\s" + std::to_string(index + 1);
    if (font.GetStyle() & static_cast<std::int32_t>(kAllCaps)) line += "\\caps";
    const int spacing = paragraph.GetSpacing();
    const int factor = spacing == 0 ? 1 : (spacing == 0x20000 ? 2 : 3);
    if (factor > 1) line += "\\sl" + std::to_string(kTwips * (factor + height / 2));
    line += "\\li" + std::to_string(kTwips * paragraph.GetLeftIndent());
    // The element keeps its right indent as a position from the left, while RTF wants the distance
    // from the right edge: with the view's right edge at 468 and an indent of 432, 36 points
    // remain and \ri720 is written.
    line += "\\ri" + std::to_string(kTwips * (ViewRight() - paragraph.GetRightIndent()));
    line += "\\f" + std::to_string(FontNumber(font.GetName()));
    // Here the space before is multiplied by the line height, so 1 with a height of 12 gives
    // \sb240. A run's space before is taken as points already and is multiplied by kTwips alone.
    line += "\\sb" + std::to_string(kTwips * paragraph.GetSpaceBefore() * height);
    const KVElement* next = list.FindByName(element.GetReturnKey());
    const int nextType = next ? next->GetTypeID() : KVElementTypes::kAction;
    line += " \\sbasedon0\\snext" + std::to_string(nextType - 1);
    line += " " + Escaped(element.GetStyleName(), false) + ";}\r";
    Write(line);
}

void KVRTFExportObject::WriteHeader() {
    Write("{\\rtf1\\ansi\\deff22 {\\fonttbl");
    WriteFontTable();
    Write("}");
    if (KVSPText* script = GetScriptText()) {
        Write("{\\stylesheet{\\f22 \\sbasedon222\\snext0 Normal;}\r");
        for (std::size_t i = 0; i < script->GetElements().GetElements().size(); ++i) WriteStyleLine(i);
        Write("}\r");
    }
    Write("\\widowctrl\\ftnbj\\ftnrestart\\fracwidth \\sectd \\linemod0\\linex0\\cols1\\endnhere \r");
    // Rounds to whole points before converting to twips: 8.5 inches are 612 points and give
    // \paperw12240. No blank is needed after this last control word, because the brace that
    // follows, of the first run or of the close, ends it.
    const int paperWidth = static_cast<int>(GetText()->GetPaperWidth() * 72.0 + 0.5);
    Write("\\margl0\\margr0\\paperw" + std::to_string(kTwips * paperWidth));
}

// Start, end and font are left out on purpose. For runs of one style record the font follows from
// the record; for runs without a record it does not, so FormatWords must not use this test on
// them.
bool KVRTFExportObject::RunInfo::HasFormatOf(const RunInfo& other) const {
    return styleIndex == other.styleIndex && alignment == other.alignment &&
           firstIndent == other.firstIndent && leftIndent == other.leftIndent &&
           rightIndent == other.rightIndent && spaceBefore == other.spaceBefore &&
           spacingCode == other.spacingCode && element == other.element;
}

// The reference returned points into mFormats or to mOwnWords, and a later call may move or
// overwrite those words. Copy them before calling again, as WriteRun does.
const std::string& KVRTFExportObject::FormatWords(const RunInfo& run) {
    // A script's runs share a few formats, each of one style record (whose font the run has) and
    // paragraph format: the control words of each are made once.
    if (run.styleIndex >= 0) {
        // Neighbouring runs often share a format, so the last one used is tried before the search.
        // The bounds test covers the first call, when mFormats is still empty.
        if (mLastFormat < mFormats.size() && mFormats[mLastFormat].run.HasFormatOf(run))
            return mFormats[mLastFormat].words;
        for (std::size_t i = 0; i < mFormats.size(); ++i) {
            if (!mFormats[i].run.HasFormatOf(run)) continue;
            mLastFormat = i;
            return mFormats[i].words;
        }
        // A text of very many formats keeps only the first ones: the search stays short.
        if (mFormats.size() < kKeptFormats) {
            mFormats.push_back({run, std::string()});
            AppendFormatWords(run, mFormats.back().words);
            mLastFormat = mFormats.size() - 1;
            return mFormats.back().words;
        }
    }
    mOwnWords.clear();
    AppendFormatWords(run, mOwnWords);
    return mOwnWords;
}

// Appends the run's group to mOut, which DoStep writes out after the batch, and returns the run's
// length in text units, not in bytes, because positions count units.
std::int32_t KVRTFExportObject::WriteRun(const RunInfo& run) {
    std::string& piece = mOut;
    piece += FormatWords(run);
    // The run that reaches the end of the text gets the closing \par.
    const bool last = run.end >= GetTextLength();
    mRunText.clear();
    mTexts.CutInto({run.start, run.end}, mRunText);
    AppendEscaped(mRunText, last, piece);
    // This carriage return only breaks the file into lines, as RTF readers ignore a bare one;
    // those of the text have been turned into \par.
    piece += "}\r";
    return run.end - run.start;
}

void KVRTFExportObject::AppendFormatWords(const RunInfo& run, std::string& piece) {
    const KVFontDesc& font = mFonts[static_cast<std::size_t>(run.font)];
    const auto bits = static_cast<std::uint32_t>(font.GetStyle());
    // \pard and \plain reset paragraph and character format, so the words below need to state only
    // what differs from the defaults, and nothing carries over from the group before.
    piece += "{\\pard\\plain ";
    switch (run.alignment) {
        case 0:
            piece += "\\ql ";
            break;
        case 1:
            piece += "\\qc ";
            break;
        case 2:
            piece += "\\qr ";
            break;
        default:
            piece += "\\qj ";
    }
    if (bits & kBold) piece += "\\b";
    if (bits & kItalic) piece += "\\i";
    if (bits & kUnderline) piece += "\\ul";
    if (bits & kAllCaps) piece += "\\caps";
    AppendWord(piece, "\\sb", kTwips * run.spaceBefore);
    AppendWord(piece, "\\f", FontNumber(font.GetName()));
    // RTF gives font sizes in half points, so 12 is written as \fs24. A size of 0 is taken as 12.
    AppendWord(piece, "\\fs", 2 * (font.GetSize() == 0 ? 12 : font.GetSize()));
    if (run.spacingCode == 2 || run.spacingCode == 3)
        AppendWord(piece, "\\sl", kTwips * (run.spacingCode + LineHeight(font) / 2));
    if (GetScriptText()) AppendWord(piece, "\\s", run.element);
    // The run's paragraph record keeps the right indent as the distance from the right edge, as
    // RTF wants it (the text object's paragraph format gives it as a position from the left).
    AppendWord(piece, "\\fi", kTwips * run.firstIndent);
    AppendWord(piece, "\\ri", kTwips * run.rightIndent);
    AppendWord(piece, "\\li", kTwips * run.leftIndent);
    // The blank ends the last control word. Without it a text beginning with a digit would be read
    // as part of the number, so that \li720 before "5 days" would become \li7205.
    piece += ' ';
}

bool KVRTFExportObject::DoStep(std::int32_t& position) {
    if (!mHeaderWritten) {
        // Set before the work, so the header is written once. The step returns true even for an
        // empty text, as the closing brace is left to the next call.
        mHeaderWritten = true;
        CollectRuns();
        WriteHeader();
        position = 1;
        return true;
    }
    mOut.clear();
    for (int i = 0; i < kRunsPerStep && mNextRun < mRuns.size(); ++i) position += WriteRun(mRuns[mNextRun++]);
    Write(mOut);
    EstimateOutput(position, GetStepCount());
    // Tested right after the batch, so the step that writes the last run also closes the file.
    // mClosed keeps a further call from writing a second brace.
    if (mNextRun >= mRuns.size()) {
        if (!mClosed) {
            Write("}");
            mClosed = true;
        }
        position = GetStepCount();
        return false;
    }
    return true;
}
