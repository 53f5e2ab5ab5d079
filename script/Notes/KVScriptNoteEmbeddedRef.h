#pragma once
// KVScriptNoteEmbeddedRef: the script-note reference that older documents embed in the text.

#include <cstdint>

#include "Common/Fonts/KVAppFonts.h"
#include "FolioText/Embedded/KVEmbeddedTextRef.h"

class KVSPText;

// A reference of type 1 standing at the place of a script note in a text read from an older
// document: it carries the note's text and note-marker definition; the note manager turns each
// such reference into a note of its own (KVScriptNoteMgr::ImportEmbeddedNotes). Record after the
// base fields: the text (a nested record; written from the note of the reference's id when the
// screenplay text's note manager has one), int32 marker, int32 definition id, the bounds (left,
// top, right, bottom), int32 note id, then 44 reserved zero bytes that are never read. Always
// 13 x 11 points; drawn as a small framed box with a shadow and a "1", in the note's colour (white
// for a note the manager does not have). Main thread only.
class KVScriptNoteEmbeddedRef : public KVEmbeddedTextRef {
public:
    static constexpr int kWidth = 13;
    static constexpr int kHeight = 11;
    static constexpr const char* kDigitFont = KVAppFonts::kScreenplayFamily;
    static constexpr int kDigitSize = 8;

    // The screenplay text (not owned) whose note manager holds the note; may be null.
    explicit KVScriptNoteEmbeddedRef(KVSPText* text);
    KVScriptNoteEmbeddedRef(std::int32_t definitionID, char marker, KVSPText* text);
    // The reference an engine record stores, its fields restored from it.
    KVScriptNoteEmbeddedRef(TextEngine::MemoryRef record, KVSPText* text);
    KVScriptNoteEmbeddedRef(const TextEngine::EmbedObject& record, KVSPText* text);

    // Reads into fresh values and takes them only when the whole record was read, so a damaged
    // record ("Corrupted file") leaves the reference as it was.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
    KVGenericDimension<int> GetSize(KVGraphics* graphics) override;
    void Draw(KVGraphics* graphics, const KVGenericRect<int>& rect) override;

    std::int32_t GetNoteID() const { return mNoteID; }
    void SetNoteID(std::int32_t id) { mNoteID = id; }
    std::int32_t GetDefinitionID() const { return mDefinitionID; }
    void SetDefinitionID(std::int32_t id) { mDefinitionID = id; }
    // The marker character, read back as a signed 8-bit character.
    std::int32_t GetMarker() const { return mMarker; }
    void SetMarker(std::int32_t marker) { mMarker = marker; }

private:
    KVSPText* mScriptText;
    std::int32_t mDefinitionID = 0;
    std::int32_t mMarker = 0;
    std::int32_t mNoteID = -1;
};
