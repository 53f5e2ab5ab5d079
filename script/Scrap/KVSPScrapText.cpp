/*
 * Carries a screenplay copy's extra data through the clipboard and into the target text. Capture
 * fills the element list, speaker and runs from the script after the styled text and its
 * paragraph-edge state are in place, since the speaker test reads that state. Read and Write put a
 * structured section behind the base scrap's bytes. On a paste, PreparePasteLocation breaks the
 * target before the text goes in, and ApplyParagraphRuns then ApplyUserData dress the pasted
 * paragraphs. Runs come first because assigning a run replaces the user data it holds. Offsets in
 * the stored items count from the start of the copy.
 */
#include "script/Scrap/KVSPScrapText.h"

#include <algorithm>
#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPSmartRange.h"
#include "script/Text/KVSPText.h"

namespace {

using Range = KVGenericRange<int>;
namespace Types = KVElementTypes;

// The section header: a stream id and the table length.
constexpr int kSectionHeaderSize = 8;
// The least bytes of one run entry (a record length) and of one embedded text (an offset and
// a record length).
constexpr int kRunEntrySize = 4;
constexpr int kEmbeddedEntrySize = 8;
// The least bytes of one user-data entry: its record length, as for a run.
constexpr int kUserDataEntrySize = 4;

// An int32 count of entries of at least `entrySize` bytes each that the field can hold.
std::int32_t ReadEntryCount(KVIStream& stream, int entrySize) {
    // The count comes from the stream, so it is checked against the field before a loop relies on
    // it: 3 entries of at least 4 bytes need 12 bytes.
    std::int32_t count = 0;
    if (!stream.ReadCount(count)) KVIStream::ThrowCorrupted();
    stream.CheckCount(count, entrySize);
    return count;
}

// Every entry must still find its least size in the field: a count that runs past the field's
// end refuses the scrap instead of adding empty entries.
void RequireEntry(KVIStream& stream, int entrySize) {
    // The check on the count assumes entries of the least size, but real ones can be longer. With
    // 12 bytes and 3 entries of at least 4, a first record of 10 bytes leaves 2, and the second
    // entry is refused here.
    if (stream.GetBytesLeft() < entrySize) KVIStream::ThrowCorrupted();
}

// A field holding a count and that many records, each at least `entrySize` bytes.
template <class Record>
void ReadRecords(KVIStream& stream, std::vector<Record>& records, int entrySize) {
    // Records are appended to what the vector already holds, whereas the element and note fields
    // replace their lists.
    const std::int32_t count = ReadEntryCount(stream, entrySize);
    for (std::int32_t i = 0; i < count; ++i) {
        RequireEntry(stream, entrySize);
        Record record;
        stream.ReadObject(record);
        records.push_back(std::move(record));
    }
}

// Must stay the mirror of ReadRecords: an int32 count, then each record through WriteObject in
// vector order.
template <class Record>
void WriteRecords(KVOStream& stream, std::vector<Record>& records) {
    stream << static_cast<std::int32_t>(records.size());
    for (Record& record : records) stream.WriteObject(record);
}

// The structured section of the scrap, reading and writing through the scrap's field lists.
class ScreenplaySection : public KVStructuredStream {
public:
    // Holds only a reference, so a section must not outlive its scrap; Read and Write each make
    // one on the stack for a single call.
    explicit ScreenplaySection(KVSPScrapText& scrap) : mScrap(scrap) {}
    ReadFunctors GetReadFunctors() override { return mScrap.GetReadFunctors(); }
    WriteFunctors GetWriteFunctors() const override { return mScrap.GetWriteFunctors(); }

private:
    KVSPScrapText& mScrap;
};

}  // namespace

KVSPScrapText::KVSPScrapText() : KVFolioScrapText(kScreenplayScrap) {}

KVSPScrapText::~KVSPScrapText() = default;

// ---- Stream form ---------------------------------------------------------------------------

void KVSPScrapText::Read(KVIStream& stream) {
    // The base part has no screenplay fields, so it is read first and leaves the stream at the
    // section. Fewer than 8 bytes after it cannot hold even the section header, and the scrap is
    // refused.
    KVFolioScrapText::Read(stream);
    if (stream.GetBytesLeft() < kSectionHeaderSize) KVIStream::ThrowCorrupted();
    ScreenplaySection section(*this);
    section.Read(stream);
}

// Same order as Read: the base's form, then the section. The section is written even when the
// screenplay data is empty, because Read refuses a scrap without one.
void KVSPScrapText::Write(KVOStream& stream) {
    KVFolioScrapText::Write(stream);
    ScreenplaySection section(*this);
    section.Write(stream);
}

// The functors capture this, so the returned list must not be used after the scrap is gone. Each
// one parses a single field.
KVStructuredStream::ReadFunctors KVSPScrapText::GetReadFunctors() {
    return {
        {kElementsField,
         [this](KVIStream& stream) {
             // Read into a local list first, so an exception halfway leaves mElements as it was.
             std::vector<KVElement> elements;
             KVStreamObjectVector<KVElement> vector(elements);
             stream.ReadObject(vector);
             mElements = KVElementList(std::move(elements));
         }},
        {kCharacterNameField, [this](KVIStream& stream) { stream >> mCharacterName; }},
        {kScriptNotesField,
         [this](KVIStream& stream) {
             std::vector<KVSPScrapNoteScrapItem> items;
             KVStreamObjectVector<KVSPScrapNoteScrapItem> vector(items);
             stream.ReadObject(vector);
             mNoteItems = std::move(items);
         }},
        {kRunsField, [this](KVIStream& stream) { ReadRecords(stream, mRuns, kRunEntrySize); }},
        {kEmbeddedTextsField, [this](KVIStream& stream) { ReadEmbeddedTexts(stream); }},
        {kUserDataField,
         [this](KVIStream& stream) { ReadRecords(stream, mUserDataItems, kUserDataEntrySize); }},
    };
}

// Field ids and layouts here must match GetReadFunctors; a change to one side needs the same
// change on the other.
KVStructuredStream::WriteFunctors KVSPScrapText::GetWriteFunctors() {
    return {
        {kElementsField,
         [this](KVOStream& stream) {
             std::vector<KVElement> elements = mElements.GetElements();
             KVStreamObjectVector<KVElement> vector(elements);
             stream.WriteObject(vector);
         }},
        {kCharacterNameField, [this](KVOStream& stream) { stream << mCharacterName; }},
        {kScriptNotesField,
         [this](KVOStream& stream) {
             KVStreamObjectVector<KVSPScrapNoteScrapItem> vector(mNoteItems);
             stream.WriteObject(vector);
         }},
        {kRunsField, [this](KVOStream& stream) { WriteRecords(stream, mRuns); }},
        {kEmbeddedTextsField, [this](KVOStream& stream) { WriteEmbeddedTexts(stream); }},
        {kUserDataField, [this](KVOStream& stream) { WriteRecords(stream, mUserDataItems); }},
    };
}

void KVSPScrapText::ReadEmbeddedTexts(KVIStream& stream) {
    const std::int32_t count = ReadEntryCount(stream, kEmbeddedEntrySize);
    for (std::int32_t i = 0; i < count; ++i) {
        // Checked before the text object is made: 4 bytes of offset and 4 of record length must
        // still be there.
        RequireEntry(stream, kEmbeddedEntrySize);
        EmbeddedText entry;
        stream >> entry.offset;
        entry.text = std::make_shared<KVFolioText>();
        stream.ReadObject(*entry.text);
        // Added only once its text has been read in full, so a failing record leaves no
        // half-filled entry behind.
        mEmbeddedTexts.push_back(std::move(entry));
    }
}

void KVSPScrapText::WriteEmbeddedTexts(KVOStream& stream) {
    stream << static_cast<std::int32_t>(mEmbeddedTexts.size());
    for (const EmbeddedText& entry : mEmbeddedTexts) {
        stream << entry.offset;
        // A temporary copy goes to the stream. The stored text itself is shared with the entries
        // that GetEmbeddedTexts hands out.
        KVFolioText copy(*entry.text);
        stream.WriteObject(copy);
    }
}

void KVSPScrapText::InsertScriptNoteItem(int index, const KVSPScrapNoteScrapItem& item) {
    // With 3 items, index 9 appends and index -1 inserts at the front.
    const int at = std::clamp(index, 0, static_cast<int>(mNoteItems.size()));
    mNoteItems.insert(mNoteItems.begin() + at, item);
}

void KVSPScrapText::AddEmbeddedText(std::int32_t offset, const KVFolioText& text) {
    mEmbeddedTexts.push_back({offset, std::make_shared<KVFolioText>(text)});
}

// ---- Capture -------------------------------------------------------------------------------

void KVSPScrapText::Capture(const KVRangeSpec& spec, KVScript& script) {
    // Name and runs are cleared before the early returns, so a repeated capture does not add to
    // old runs and one without a text leaves neither behind. Note items, user data and embedded
    // texts are not touched.
    mCharacterName.clear();
    mRuns.clear();
    KVSPText* text = script.GetText();
    if (!text) return;
    const Range range = text->ResolveRange(spec);
    if (range.IsUnresolved()) return;
    mElements = script.GetElements();
    CaptureCharacterName(script, range);
    // A heading run that lies inside the range is also picked up by CaptureRuns, so mRuns can hold
    // two entries for one heading paragraph. ApplyParagraphRuns then meets the first as an
    // existing run when it applies the second.
    CaptureSceneHeadingRuns(script, range);
    CaptureRuns(script, range);
}

template <class Visit>
void KVSPScrapText::ForEachParagraph(KVSPText& text, Range range, Visit&& visit) {
    // The first visit is at the range's start, even inside a paragraph. With paragraphs 0..10,
    // 10..25 and 25..40, the range 5..30 visits 5, 10 and 25. Testing at the end of the loop gives
    // an empty range its one visit.
    int at = range.start;
    do {
        visit(at);
        const int next = text.GetParagraphRange(at).end;
        // A paragraph that does not reach past the current offset, such as an empty last one,
        // would otherwise keep the loop at the same place for ever.
        if (next <= at) break;
        at = next;
    } while (at < range.end);
}

// The run at the heading of each scene the range holds whole: with it the scene's data comes
// along even when the heading's run reaches past the copy.
void KVSPScrapText::CaptureSceneHeadingRuns(KVScript& script, Range range) {
    KVSPText& text = *script.GetText();
    KVSPParagraphDataMgr& manager = *text.GetParagraphDataMgr();
    ForEachParagraph(text, range, [&](int at) {
        if (script.GetElementTypeAt(KVPositionSpec(at)) != Types::kSceneHeading) return;
        const int index = script.FindSceneIndex(at);
        if (index < 0 || index >= script.GetSceneCount()) return;
        const Range scene = script.GetScene(index).GetRange();
        // For a copy of 100..200, a scene at 120..180 counts as whole, while one at 120..230 does
        // not and is left to CaptureRuns.
        if (scene.start < range.start || scene.end > range.end) return;
        if (const KVSPParagraphRun* run = manager.GetRunAt(KVPositionSpec(scene.start)))
            AddShiftedRun(*run, range);
    });
}

void KVSPScrapText::CaptureCharacterName(KVScript& script, Range range) {
    // A copy from offset 0 has no text before it in which a cue could stand.
    if (range.start < 1 || !NeedsCharacterName(script, range)) return;
    KVString name;
    bool actionSeen = false;
    bool headingSeen = false;
    if (script.FindCharacterCue(name, KVPositionSpec(range.start - 1), actionSeen, headingSeen,
                                KVScript::CueName::kStripParentheses) < 0)
        return;
    // When the search met action or a heading on its way to the cue, that cue does not introduce
    // the copied dialogue, and the name stays empty.
    if (!actionSeen && !headingSeen) mCharacterName = name.ToStdString();
}

// True when the copy is speech whose cue was left behind. An empty range never needs a name.
// Relies on the scrap's paragraph-edge state, so the styled copy must come first.
bool KVSPScrapText::NeedsCharacterName(KVScript& script, Range range) {
    if (range.IsEmpty()) return false;
    KVSPText& text = *script.GetText();
    const Range first = text.GetParagraphRange(range.start);
    // A copy starting inside a cue needs the stored name only if it starts at the cue's return.
    // For a cue at 10..15 that is offset 14; from 10 to 13 some of the name is in the copy itself.
    if (script.GetElementTypeAt(KVPositionSpec(range.start)) == Types::kCharacter)
        return range.start == first.end - 1;
    // With a closing return the end offset already belongs to the next paragraph. For 10..20 with
    // a return at 19, the element is asked for at 19, not 20.
    const bool endsWithReturn = text.GetCharacter(range.end - 1) == u'\r';
    const int endOffset = endsWithReturn ? range.end - 1 : range.end;
    const KVElementTypeID atEnd = script.GetElementTypeAt(KVPositionSpec(endOffset));
    if (atEnd != Types::kParenthetical && atEnd != Types::kDialogue) return false;
    if (StartsAtParagraphStart() && EndsAtParagraphEnd() && text.GetParagraphRange(range.end) == first)
        return true;
    // A leading return closes the paragraph before the copied speech, so the check starts at the
    // next paragraph and ignores that one's element.
    const bool startsWithReturn = text.GetCharacter(range.start) == u'\r';
    for (int at = startsWithReturn ? first.end : range.start; at < range.end;
         at = text.GetParagraphRange(at).end) {
        const KVElementTypeID type = script.GetElementTypeAt(KVPositionSpec(at));
        // One paragraph of another element, a cue included, means the copy is not a bare piece of
        // speech.
        if (type != Types::kDialogue && type != Types::kParenthetical) return false;
    }
    return true;
}

template <class Filter>
void KVSPScrapText::CaptureRunsWhere(KVScript& script, Range range, Filter&& filter) {
    KVSPText& text = *script.GetText();
    KVSPParagraphDataMgr& manager = *text.GetParagraphDataMgr();
    // Only runs wholly inside the range pass. For 5..30 over paragraphs 0..10, 10..25 and 25..40
    // with a run each, just the middle run is taken; the cut paragraphs at both ends give none.
    ForEachParagraph(text, range, [&](int at) {
        if (!filter(at)) return;
        const KVSPParagraphRun* run = manager.GetRunAt(KVPositionSpec(at));
        if (run && run->GetRange().start >= range.start && run->GetRange().end <= range.end)
            AddShiftedRun(*run, range);
    });
}

// Each paragraph's run that lies wholly inside the range, moved to the copy's offsets, with user
// data of its own.
void KVSPScrapText::CaptureRuns(KVScript& script, Range range) {
    CaptureRunsWhere(script, range, [](int) { return true; });
}

// Adds to mRuns without clearing it. Capture clears the list, so a call to it after this one drops
// these runs.
void KVSPScrapText::CaptureDialogueRuns(const KVSPSmartRange& range) {
    KVScript& script = range.GetScript();
    if (!script.GetText()) return;
    CaptureRunsWhere(script, range.GetRange(), [&script](int at) {
        return script.GetElementTypeAt(KVPositionSpec(at)) == Types::kDialogue;
    });
}

void KVSPScrapText::AddShiftedRun(const KVSPParagraphRun& run, Range range) {
    // A run at 120..150 in a copy starting at 100 becomes 20..50. Detaching gives the copy its own
    // user data, so later edits to the source paragraph do not reach the scrap.
    KVSPParagraphRun copy = run;
    copy.Shift(-range.start);
    copy.DetachUserData();
    // The ids name notes and alternates of the source text: the copy carries those as items of
    // their own, and the paste lists the ids it makes for them.
    copy.SetScriptNoteIDs({});
    copy.SetAltIDs({});
    mRuns.push_back(std::move(copy));
}

// ---- Pasting -------------------------------------------------------------------------------

bool KVSPScrapText::EdgeIs(ScrapEdge edge, KVElementTypeID type) {
    // Needs a scrap text. The last edge is looked up at the very end of the text, so a closing
    // return still present can change the answer. Styles are matched against the scrap's own
    // elements, not the target's; a style without an element gives false.
    KVFolioText& text = *GetText();
    const int offset = edge == ScrapEdge::kFirst ? 0 : text.GetTextSize();
    const KVElement* element = mElements.FindByStyleSheetID(text.GetStyleSheetID(KVRangeSpec(offset)));
    return element && element->GetTypeID() == type;
}

int KVSPScrapText::PrepareBase(KVFolioText& target, int offset) {
    // Names the base explicitly: the handlers below are reached from the override, and a plain
    // virtual call would come back to it.
    return KVFolioScrapText::PreparePasteLocation(target, offset);
}

int KVSPScrapText::PreparePasteLocation(KVFolioText& target, int offset) {
    auto* screenplay = dynamic_cast<KVSPText*>(&target);
    if (!GetText()) return PrepareBase(target, offset);
    // Done before any edge test, since EdgeIs looks at the end of the text for the last paragraph.
    // A scrap with no characters is left as it is.
    if (EndsWithParagraphBreak() && GetText()->GetTextSize() > 0) DropEndingReturn();
    if (!screenplay) return PrepareBase(target, offset);
    const KVElementTypeID type = screenplay->GetElementTypeAt(KVRangeSpec(offset));
    if (type == Types::kCharacter) return PrepareInCharacter(*screenplay, offset);
    if (type == Types::kParenthetical) return PrepareInParenthetical(*screenplay, offset);
    if (type == Types::kDialogue) return PrepareInDialogue(*screenplay, offset);
    // The target paragraph is not speech from here on, so copied dialogue with a stored speaker
    // needs a cue written for it.
    if (!mCharacterName.empty()) return PrepareWithCharacterName(*screenplay, offset);
    if (!EndsAtParagraphEnd() && EdgeIs(ScrapEdge::kLast, Types::kDialogue)) {
        if (StartsAtParagraphStart() || EdgeIs(ScrapEdge::kFirst, Types::kCharacter))
            return PrepareBase(target, offset);
        // The new return splits off the rest of the target paragraph. The answer stays in front of
        // it, so the pasted text continues the part before the caret.
        target.SetText(KVString("\r"), KVRangeSpec(offset));
        return offset;
    }
    const bool wholeParagraphs = StartsAtParagraphStart() && EndsAtParagraphEnd();
    // A fragment of action put into action joins the paragraph in place, with no break around it.
    if (type == Types::kAction && EdgeIs(ScrapEdge::kFirst, Types::kAction) && !wholeParagraphs)
        return offset;
    return PrepareBase(target, offset);
}

void KVSPScrapText::RemoveFirstScrapParagraph() {
    KVFolioText& text = *GetText();
    text.RemoveRange(KVRangeSpec(text.GetParagraphRange(0)));
}

// A Character paragraph with the stored speaker goes before the pasted dialogue.
int KVSPScrapText::PrepareWithCharacterName(KVSPText& target, int offset) {
    const KVString name(mCharacterName);
    // Offsets in the text count UTF-16 units, so the length is taken from that form rather than
    // from the stored string's bytes.
    const int length = static_cast<int>(name.ToUTF16().size());
    const KVElement& character = target.GetElements().GetCharacterElement();
    const auto makeCharacter = [&](int at) {
        target.SetParagraphElement(character, KVRangeSpec(at), KVScript::ElementFixups::kApply,
                                   KVScript::Restyle::kYes, KVScript::SceneNumbers::kClear);
    };
    // The scrap brings its own break, which will end the cue. With "ANNA" at offset 10, returns go
    // in at 10 and 11, the name takes 11..15, and the paste goes to 15, right behind the name.
    if (BeginsWithParagraphBreak()) {
        target.SetText(KVString("\r\r"), KVRangeSpec(offset));
        target.SetText(name, KVRangeSpec(offset + 1));
        makeCharacter(offset + 1);
        return offset + length + 1;
    }
    // The speaker is written into the target below, so a cue opening the scrap text is removed
    // first to keep the name from appearing twice.
    if (EdgeIs(ScrapEdge::kFirst, Types::kCharacter)) RemoveFirstScrapParagraph();
    // Taken before the breaks go in, because they move the paragraph boundaries that the choice
    // below depends on.
    const int paragraphStart = target.GetParagraphRange(offset).start;
    PrepareBase(target, offset);
    target.SetText(KVString("\r"), KVRangeSpec(offset));
    // Inside a paragraph the new return first closes the part before the caret, so the name starts
    // one further on. At a paragraph start of 10, "ANNA" takes 10..14, its return is at 14, and
    // the paste goes to 15.
    const int at = offset != paragraphStart ? offset + 1 : offset;
    target.SetText(name, KVRangeSpec(at));
    makeCharacter(at);
    return at + length + 1;
}

// The paragraph at the offset without its return: its start, and the offset of its return.
Range KVSPScrapText::ParagraphTextAt(KVFolioText& target, int offset) {
    Range paragraph = target.GetParagraphRange(offset);
    // A paragraph at 10..21 with its return at 20 gives 10..20. The text's last paragraph may have
    // no return and then keeps its end.
    if (paragraph.end > paragraph.start && target.GetCharacter(paragraph.end - 1) == u'\r') --paragraph.end;
    return paragraph;
}

bool KVSPScrapText::FirstIsSpeech() {
    return EdgeIs(ScrapEdge::kFirst, Types::kCharacter) || EdgeIs(ScrapEdge::kFirst, Types::kParenthetical) ||
           EdgeIs(ScrapEdge::kFirst, Types::kDialogue);
}

// Into dialogue: a copy that does not start as speech gets its own paragraphs, and the speech
// goes on after it under a repeated cue.
int KVSPScrapText::PrepareInDialogue(KVSPText& target, int offset) {
    // Measured before PrepareBase can insert breaks, so the tests below compare with the
    // boundaries as they were.
    const Range paragraph = ParagraphTextAt(target, offset);
    // Dialogue into dialogue simply continues the paragraph, with no break or cue.
    if (EdgeIs(ScrapEdge::kFirst, Types::kDialogue)) return offset;
    const int at = PrepareBase(target, offset);
    if (EdgeIs(ScrapEdge::kFirst, Types::kParenthetical) || EdgeIs(ScrapEdge::kFirst, Types::kCharacter))
        return at;
    // The cue is repeated only where speech goes on after the paste: the caret is short of the
    // paragraph's end, or a parenthetical follows.
    if (offset != paragraph.end ||
        target.GetElementTypeAt(KVRangeSpec(paragraph.end + 2)) == Types::kParenthetical) {
        target.SetText(KVString("\r"), KVRangeSpec(at));
        if (paragraph.start < at && at < paragraph.end) target.SetText(KVString("\r"), KVRangeSpec(at));
        target.InsertCharacterCue(at);
    }
    return at;
}

int KVSPScrapText::PrepareInParenthetical(KVSPText& target, int offset) {
    const Range paragraph = ParagraphTextAt(target, offset);
    if (offset == paragraph.start) {
        const int at = PrepareBase(target, offset);
        // Copied dialogue can stand before the parenthetical under the cue already there.
        if (EdgeIs(ScrapEdge::kFirst, Types::kDialogue)) return at;
        bool cue = !EdgeIs(ScrapEdge::kFirst, Types::kParenthetical);
        const int selection = target.GetSelection().start;
        // With the selection at a paragraph start, a copy that opens with a Character paragraph
        // also does without the extra cue.
        if (cue && ParagraphTextAt(target, selection).start == selection)
            cue = !EdgeIs(ScrapEdge::kFirst, Types::kCharacter);
        if (cue) {
            target.SetText(KVString("\r"), KVRangeSpec(target.GetSelection()));
            target.InsertCharacterCue(at);
        }
        return at;
    }
    // Away from its start a parenthetical is not split: the paste goes behind it wherever the
    // caret is. With the return at 17, a caret at 12 still gives 18.
    const int next = paragraph.end + 1;
    if (target.GetElementTypeAt(KVRangeSpec(next)) == Types::kDialogue && !FirstIsSpeech()) {
        target.SetText(KVString("\r\r"), KVRangeSpec(next));
        target.InsertCharacterCue(next);
        return next;
    }
    // Other copies get an empty paragraph to land in: a second return at 17 leaves one at 18.
    // Copied dialogue goes straight to the start of the next paragraph instead.
    if (!EdgeIs(ScrapEdge::kFirst, Types::kDialogue))
        target.SetText(KVString("\r"), KVRangeSpec(paragraph.end));
    return next;
}

int KVSPScrapText::PrepareInCharacter(KVSPText& target, int offset) {
    const Range paragraph = ParagraphTextAt(target, offset);
    const int next = paragraph.end + 1;
    const KVElementTypeID after = target.GetElementTypeAt(KVRangeSpec(next));
    const bool dialogueAfter = after == Types::kDialogue;
    if (!FirstIsSpeech()) {
        // No speech hangs on this cue, so an empty paragraph after it is enough and the cue need
        // not be repeated.
        if (!dialogueAfter && after != Types::kParenthetical) {
            target.SetText(KVString("\r"), KVRangeSpec(paragraph.end));
            return next;
        }
        // At the cue's start the paste goes ahead of the whole speech, which keeps its cue.
        if (offset == paragraph.start) {
            PrepareBase(target, offset);
            return offset;
        }
        // Otherwise the paste comes between the cue and its speech, so the speech gets a cue of
        // its own again.
        target.SetText(KVString("\r\r"), KVRangeSpec(next));
        target.InsertCharacterCue(next);
        return next;
    }
    if (offset == paragraph.start) {
        // Speech pasted ahead of a cue would fall to the speaker before it, so a copy without a
        // cue gets a Character paragraph first.
        if (!EdgeIs(ScrapEdge::kFirst, Types::kCharacter)) return PrepareWithCharacterName(target, offset);
        PrepareBase(target, offset);
        return offset;
    }
    // Dialogue joins the front of the dialogue under the cue without a break; other speech has a
    // place prepared at the cue's end.
    if (!(dialogueAfter && EdgeIs(ScrapEdge::kFirst, Types::kDialogue))) PrepareBase(target, paragraph.end);
    return next;
}

// The existing run's alternates are set back ids first, so that its shown alternate is clamped
// against its own alternates rather than against the pasted run's. Every pasted run gets user
// data of its own: a scrap pasted twice, or straight from its copy, must not tie paragraphs'
// user data together.
void KVSPScrapText::ApplyParagraphRuns(int offset, KVAbstractParagraphDataMgr& manager) {
    for (const KVSPParagraphRun& pasted : mRuns) {
        // Stored ranges count from the copy's start: a run at 20 pasted at offset 300 belongs to
        // 320.
        const int at = pasted.GetRange().start + offset;
        auto* existing = dynamic_cast<KVSPParagraphRun*>(manager.GetRunAt(KVPositionSpec(at)));
        if (!existing) {
            manager.SetRunAt(pasted, at);
            if (auto* made = dynamic_cast<KVSPParagraphRun*>(manager.GetRunAt(KVPositionSpec(at))))
                made->DetachUserData();
            continue;
        }
        const std::vector<int> notes = existing->GetScriptNoteIDs();
        const int currentAlt = existing->GetCurrentAlt();
        const std::vector<int> alts = existing->GetAltIDs();
        // The assignment below brings the scrap's relative range, say 20..50 for a paragraph at
        // 320..350, so the range in the text is saved here and put back after it.
        const Range range = existing->GetRange();
        *existing = pasted;
        existing->SetAltIDs(alts);
        existing->SetCurrentAlt(currentAlt);
        existing->SetRange(range);
        existing->SetScriptNoteIDs(notes);
        existing->DetachUserData();
    }
}

void KVSPScrapText::ApplyUserData(int offset, KVAbstractParagraphDataMgr& manager) {
    for (const KVXMLUserDataCollectionScrapItem& item : mUserDataItems) {
        const int at = item.GetOffset() + offset;
        auto* run = dynamic_cast<KVSPParagraphRun*>(manager.GetRunAt(KVPositionSpec(at)));
        if (!run) {
            run = dynamic_cast<KVSPParagraphRun*>(manager.InsertRunAt(KVPositionSpec(at)));
            if (!run) continue;
            // A run made here has no stored range to take, so it gets that of the whole paragraph
            // at the offset.
            run->SetRange(manager.GetText()->GetParagraphRange(at));
        }
        // Writes into the run's own user data. The detaching in ApplyParagraphRuns keeps this from
        // showing up in other paragraphs or in the scrap.
        item.ReadCollection(*run->GetUserData());
    }
}
