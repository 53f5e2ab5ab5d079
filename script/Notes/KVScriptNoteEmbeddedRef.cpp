/*
 * Loads, saves and draws the small box that marks a script note inside a text. The reference is
 * tied to its note by id, and the note is looked up again at each draw and write, so both follow
 * the colour and text the manager has at that moment. When no note is found, Write stores the
 * reference's own text and Draw uses white. Read and Write have to keep the same field order.
 */
#include "script/Notes/KVScriptNoteEmbeddedRef.h"

#include <memory>
#include <string>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr int kFields = 4 + 2;  // the bounds' four corners, the marker and the definition id

// The note of the reference's id in the screenplay text's note manager; null when none.
const KVScriptNote* NoteOf(KVSPText* text, std::int32_t id) {
    // Note ids start at 1, so the unset id -1 stops here. GetNote is more than a lookup: it first
    // fills a note table deferred at load, so a draw or a write can set off that work.
    return text && id > 0 ? text->GetScriptNoteMgr().GetNote(id) : nullptr;
}

// The note's text with its formats while they still say what it says, else its plain text.
std::shared_ptr<KVFolioText> TextOf(const KVScriptNote& note) {
    if (KVFolioText* formatted = note.formatted.get()) {
        const std::string plain =
            formatted
                ->GetText(KVRangeSpec(0, formatted->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                          KVFolioText::EmbeddedMarks::kKeep)
                .ToStdString();
        // This is the note's own object, shared and not copied, so callers may only read it.
        if (plain == note.text) return note.formatted;
    }
    // An empty note gives an empty text object, not null, because Write dereferences the result.
    auto text = std::make_shared<KVFolioText>();
    if (!note.text.empty()) text->InsertTextAt(KVString(note.text), KVRangeSpec(0));
    return text;
}

}  // namespace

KVScriptNoteEmbeddedRef::KVScriptNoteEmbeddedRef(KVSPText* text)
    : KVEmbeddedTextRef(kNoteAnchorType, 0, 0), mScriptText(text) {}

// The marker is held as a signed 8-bit value, just as Read holds it: character 0xE9 becomes -23.
// The note id stays -1 until SetNoteID or Read gives one.
KVScriptNoteEmbeddedRef::KVScriptNoteEmbeddedRef(std::int32_t definitionID, char marker, KVSPText* text)
    : KVEmbeddedTextRef(kNoteAnchorType, 0, 0),
      mScriptText(text),
      mDefinitionID(definitionID),
      mMarker(static_cast<signed char>(marker)) {}

KVScriptNoteEmbeddedRef::KVScriptNoteEmbeddedRef(TextEngine::MemoryRef record, KVSPText* text)
    : KVEmbeddedTextRef(kNoEmbeddedType, 0, 0), mScriptText(text) {
    LoadFromEngineRecord(record);
}

KVScriptNoteEmbeddedRef::KVScriptNoteEmbeddedRef(const TextEngine::EmbedObject& record, KVSPText* text)
    : KVEmbeddedTextRef(kNoEmbeddedType, 0, 0), mScriptText(text) {
    LoadFromEngineRecord(record);
}

void KVScriptNoteEmbeddedRef::Read(KVIStream& stream) {
    // Goes past the direct base class, since the nested text is read here.
    KVEmbeddedRef::Read(stream);
    auto text = std::make_shared<KVFolioText>();
    stream.ReadObject(*text);
    stream.CheckCount(kFields, sizeof(std::int32_t));
    std::int32_t marker = 0;
    std::int32_t definitionID = 0;
    KVGenericRect<int> bounds = GetBounds();
    stream >> marker >> definitionID >> bounds;
    // With -1 no note is looked up, and a later Write keeps the text read above.
    std::int32_t noteID = -1;
    // A record cut short before the note id names no note.
    if (stream.CanRead()) stream >> noteID;
    ReplaceText(std::move(text));
    SetBounds(bounds);
    mMarker = static_cast<signed char>(marker);
    mDefinitionID = definitionID;
    mNoteID = noteID;
}

void KVScriptNoteEmbeddedRef::Write(KVOStream& stream) {
    KVEmbeddedRef::Write(stream);
    const KVScriptNote* note = NoteOf(mScriptText, mNoteID);
    // The manager's note wins over the text held here, so edits made to the note since the
    // reference was read are what gets saved.
    const std::shared_ptr<KVFolioText> text = note ? TextOf(*note) : GetText();
    stream.WriteObject(*text);
    stream << mMarker << mDefinitionID << GetBounds() << mNoteID;
    WriteReservedBytes(stream);
}

// The size is fixed, so the graphics is not used and may be null.
KVGenericDimension<int> KVScriptNoteEmbeddedRef::GetSize(KVGraphics*) {
    return {kWidth, kHeight};
}

void KVScriptNoteEmbeddedRef::Draw(KVGraphics* graphics, const KVGenericRect<int>& rect) {
    if (graphics == nullptr) return;
    const KVScriptNote* note = NoteOf(mScriptText, mNoteID);
    // A note without a colour of its own, like one the manager does not have, is drawn in white.
    const KVColor color = note && note->color != KVColor::None ? note->color : KVColor::White;
    const KVPen pen(color);
    const KVBrush hollow(KVBrush::Fill::kHollow);
    graphics->DrawRect(rect, pen, hollow);
    // For a 13 x 11 rect at 0,0 the box is 10 x 10 at 1,0, which leaves room for the shadow lines
    // at x 11 and y 10.
    const KVGenericRect<int> box{rect.x + 1, rect.y, rect.width - 3, rect.height - 1};
    const KVFontSpec font(kDigitFont, kDigitSize, 0, color, KVColor::White);
    // The digit is the same for every note; it is not the note's number.
    graphics->DrawTextInRect(KVString("1"), {box.x + 1, box.y + 1, box.width - 2, box.height - 2},
                             KVParagraphSpec::kAlignCenter, font, false);
    graphics->DrawLine({box.x + box.width, box.y + 1}, {box.x + box.width, box.y + box.height}, pen);
    graphics->DrawLine({box.x + box.width, box.y + box.height}, {box.x + 1, box.y + box.height}, pen);
    // The brush is hollow, so a frame drawn after the digit does not paint over it.
    graphics->DrawRect(box, pen, hollow);
}
