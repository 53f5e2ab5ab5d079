#pragma once
// KVSPScrapNoteScrapItem: a script note on its way through the clipboard in a screenplay scrap.

#include "Common/Core/KVNameObject.h"
#include "script/Notes/KVScriptNote.h"

// Record: the name (KVNameObject), then the note's int32 id, int32 anchor offset, text, colour,
// type, name, author, creation and modification times (ISO text, empty when never set), int32
// definition id and int32 flags, then an int32 1 and the text with its formats as a nested text
// object when the note's formatted text still says what it says (else 0): a pasted note keeps
// everything the writer gave it. An item that ends before that flag reads with the plain text.
class KVSPScrapNoteScrapItem : public KVNameObject {
public:
    KVSPScrapNoteScrapItem() = default;
    explicit KVSPScrapNoteScrapItem(const KVScriptNote& note) : mNote(note) {}

    const KVScriptNote& GetNote() const { return mNote; }
    void SetNote(const KVScriptNote& note) { mNote = note; }

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

private:
    KVScriptNote mNote;
};
