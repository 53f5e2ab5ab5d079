// The text object's content: its text in UTF-16 and UTF-8, its attributed text and plain text put
// in with the fonts of its writing systems.

#include "FolioText/Text/KVFolioText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Fonts/KVCharsetDetector.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Text/KVShownCase.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "FolioText/Utils/KVFolioStrings.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/text/TETextQueries.h"

namespace {

// These two units in the copied text are only a hint that an embedded object may be there.
// GetUnicodeText strips marks only after the walk over the runs has also reported an object.
constexpr std::u16string_view kEmbeddedMark = u"[]";

// The units of [start, end) copied out of the engine's text blocks.
std::u16string CopyUnits(TextEngine::MemoryRef document, std::int64_t start, std::int64_t end) {
    // A reversed range gives an empty string: from 5 to 3 the difference is -2, which is raised to
    // 0 before the cast could turn it into a huge size.
    std::u16string units(static_cast<std::size_t>(std::max<std::int64_t>(end - start, 0)), u'\0');
    const std::int64_t copied =
        TextEngine::CopyTextUnits(document, start, static_cast<std::int64_t>(units.size()), units.data());
    // The engine answers how many units it copied. The string is cut to that count, so a range
    // reaching past the text's end leaves no trailing null units.
    units.resize(static_cast<std::size_t>(copied));
    return units;
}

}  // namespace

// The wrapper's version has to be named, because this class's GetTextSize calls GetTextLength. An
// unqualified call would go round between the two without end.
int KVFolioText::GetTextLength() {
    return KVFolioWrapper::GetTextSize();
}

// Answers one UTF-16 unit in its shown case, so a letter can differ from the stored one. An offset
// at or past the text's length gives kEndCharacter.
char16_t KVFolioText::GetCharacterAt(int offset) {
    if (offset >= GetTextLength()) return kEndCharacter;
    const std::u16string unit =
        GetUnicodeText(KVRangeSpec(offset, offset + 1), CaseMapping::kAsShown, EmbeddedMarks::kKeep);
    return unit.empty() ? kEndCharacter : unit.front();
}

KVString KVFolioText::GetText(const KVRangeSpec& range, CaseMapping caseMapping, EmbeddedMarks marks) {
    return KVString::FromUTF16(GetUnicodeText(range, caseMapping, marks));
}

// Works on a copy of the units: case mapping and stripping change the copy and leave the document
// as it is. Index 0 of the copy is the document offset resolved.start.
std::u16string KVFolioText::GetUnicodeText(const KVRangeSpec& range, CaseMapping caseMapping,
                                           EmbeddedMarks marks) {
    const KVGenericRange<int> resolved = ResolveRange(range);
    std::u16string units = CopyUnits(GetEngineRef(), resolved.start, resolved.end);
    const bool mapCase = caseMapping == CaseMapping::kAsShown;
    const bool strip = marks == EmbeddedMarks::kStrip;
    // Stored case with the marks kept is the plain copy, so neither the runs nor their styles are
    // looked at.
    if (units.empty() || (!mapCase && !strip)) return units;
    // Only the marks are stripped: units holding none need no walk over the runs.
    if (!mapCase && units.find(kEmbeddedMark) == std::u16string::npos) return units;

    KVStyleRunIterator runs(*this, KVRangeSpec(resolved));
    const bool sawEmbedded =
        KVShownCase::Walk(runs, mapCase, [&](std::int64_t start, std::int64_t end, std::uint32_t bits) {
            // Runs come with document offsets and may reach beyond the range, so they are clipped
            // to it and counted from its start. For the range 10 to 15, a run from 5 to 12 covers
            // the indexes 0 to 2 of the copy.
            const auto from = std::max<std::int64_t>(start, resolved.start) - resolved.start;
            const auto to = std::min<std::int64_t>(end, resolved.end) - resolved.start;
            KVShownCase::Apply(bits, units, static_cast<int>(from), static_cast<int>(to));
        });
    // The marks go last. Removing them during the walk would shift the units that later runs
    // address by offset.
    if (sawEmbedded && strip) RemoveEmbeddedMarks(units);
    return units;
}

// ---- Attributed text -------------------------------------------------------------------------

namespace {

// Puts the units in place of the range; they take the format the engine inserts with there.
void ReplaceUnits(TextEngine::MemoryRef document, const KVGenericRange<int>& range,
                  const std::u16string& units) {
    // The deletion comes first and leaves range.start where it was, so the insertion can use the
    // same offset. An empty range is a plain insertion.
    if (range.end > range.start) {
        const TextEngine::OffsetRange deleted{range.start, range.end};
        TextEngine::DeleteRanges(document, &deleted, 0);
    }
    TextEngine::InsertText(document, units.data(), static_cast<std::int64_t>(units.size()), range.start, 2, 0,
                           1);
}

// When no run was collected, as for an empty text or one of embedded objects alone, the string
// takes the runs that a newly made string has.
void KeepFallbackRun(KVAttributedString& out) {
    if (out.GetRuns().empty()) out.SetRuns(KVAttributedString().GetRuns());
}

}  // namespace

// The text is handed over without the marks of embedded objects, so the runs' offsets are moved to
// fit the stripped text. They count UTF-16 units, although the text itself is set as a byte
// string.
void KVFolioText::GetAttributedText(KVAttributedString& out) {
    const KVRangeSpec whole(GetDocumentRange());
    out.SetText(GetText(whole, CaseMapping::kAsStored, EmbeddedMarks::kStrip).ToStdString());
    std::vector<KVAttributedString::Run> found;
    // The units of the embedded runs passed so far. With text at 0 to 4, an object at 4 to 6 and
    // text at 6 to 10, the second text run is stored as 4 to 8.
    int shift = 0;
    KVStyleRunIterator runs(*this, whole);
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        const auto start = static_cast<int>(run->GetStart());
        const auto end = static_cast<int>(run->GetEnd());
        if (run->GetEmbeddedObject() != nullptr) {
            shift += end - start;
            continue;
        }
        // Two sets of offsets meet here: the run is stored at its place in the stripped text,
        // while its font is looked up at its place in the document.
        found.emplace_back(KVGenericRange<int>(start - shift, end - shift),
                           GetFontDesc(KVRangeSpec(start, end)));
    }
    out.TakeRuns(found);
    KeepFallbackRun(out);
}

void KVFolioText::GetAttributedTextOfRange(KVAttributedString& out, const KVRangeSpec& range) {
    const KVGenericRange<int> resolved = ResolveRange(range);
    out.SetText(GetText(KVRangeSpec(resolved), CaseMapping::kAsStored, EmbeddedMarks::kStrip).ToStdString());
    std::vector<KVAttributedString::Run> found;
    KVStyleRunIterator runs(*this, KVRangeSpec(resolved));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        const KVGenericRange<int> runRange(static_cast<int>(run->GetStart()),
                                           static_cast<int>(run->GetEnd()));
        found.emplace_back(runRange, GetFontDesc(KVRangeSpec(runRange)));
    }
    out.TakeRuns(found);
    KeepFallbackRun(out);
}

// Puts the string's text in place of the range, then sets the font of each run at its offset plus
// the range's start. The undo records are prepared before ReplaceUnits, while the old characters
// are still in the text.
void KVFolioText::ReplaceWithAttributedString(const KVAttributedString& string, const KVRangeSpec& range) {
    const KVGenericRange<int> resolved = ResolveRange(range);
    const std::u16string units = KVString(string.GetText()).ToUTF16();
    // Recorded as a deletion and an insertion (the formats below record themselves), so a group
    // open on the text takes the old text back.
    int start = resolved.start;
    int end = resolved.end;
    int length = static_cast<int>(units.size());
    if (!resolved.IsEmpty()) {
        mUndoable.PrepareUndo(KVFolioUndo::kDeletionStart, &start);
        mUndoable.PrepareUndo(KVFolioUndo::kDeletionEndOffset, &end);
        mUndoable.PrepareUndo(KVFolioUndo::kDeletionEnd, nullptr);
    }
    if (length > 0) {
        mUndoable.PrepareUndo(KVFolioUndo::kInsertionStart, &start);
        mUndoable.PrepareUndo(KVFolioUndo::kInsertionLength, &length);
        mUndoable.PrepareUndo(KVFolioUndo::kInsertionEnd, nullptr);
    }
    ReplaceUnits(GetEngineRef(), resolved, units);
    // Read after the replacement, since it limits the run ranges in the new text.
    const int textEnd = GetTextLength();
    // The last run of a string reaches its last character; it formats that character too.
    const int lastEnd = string.GetRunsLimit() - 1;
    for (const KVAttributedString::Run& run : string.GetRuns()) {
        // With GetRunsLimit() at 6, lastEnd is 5 and a run from 3 to 5 is widened to 3 to 6.
        // Placed at offset 10 it covers 13 to 16, or 13 to 15 when the text ends at 15.
        const int end = run.range.end == lastEnd ? run.range.end + 1 : run.range.end;
        const KVRangeSpec target(run.range.start + resolved.start, std::min(end + resolved.start, textEnd));
        SetFontDesc(run.font, target, UndoRecording::kRecord);
    }
}

void KVFolioText::SetAttributedText(const KVAttributedString& string) {
    ReplaceWithAttributedString(string, KVRangeSpec(GetDocumentRange()));
}

// ---- Plain text in the fonts of its writing systems ------------------------------------------

namespace {

// One run over the whole text in the font.
KVAttributedString InFont(const std::string& text, const KVFontDesc& font) {
    KVAttributedString string;
    // Cleared before the append, so that the given font's run is the only one.
    string.Clear();
    string.Append(text, font);
    return string;
}

}  // namespace

// A given font covers the whole text. Without one, the charset detector divides the text into
// runs. The answer is the runs' limit of the string built here, not an offset in the document.
int KVFolioText::ReplaceWithPlainText(const KVString& text, const KVFontDesc* font,
                                      const KVRangeSpec& range) {
    const std::string utf8 = text.ToStdString();
    const KVAttributedString string =
        font ? InFont(utf8, *font)
             : KVCharsetDetector(utf8, KVCharsetDetector::kNonLatinScripts).GetAttributedString();
    ReplaceWithAttributedString(string, range);
    return string.GetRunsLimit();
}

// ---- Spelling data ---------------------------------------------------------------------------

void KVFolioText::ClearIgnoredWords() {
    // The text interface reaches this through ClearNameSet.
    mMembers->settings.spellingData.ClearIgnoredWords();
}
