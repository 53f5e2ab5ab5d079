#pragma once
// KVXMLScriptNoteReader: reads one "ScriptNote" into the note manager of a screenplay text.

#include <memory>
#include <optional>

#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "xml/Text/KVXMLNodeReader.h"
#include "xml/Text/KVXMLText.h"

class KVFolioText;
class KVSPTextParts;

// Reads the note's attributes and its "Paragraph" children (into a text of the note's own) and
// adds it to the manager under a new id, anchored to the paragraph being read when asked. The
// author read is kept. Of a document of format version 1 or lower no attribute is read, and only
// an anchored note is added: black, with its definition's name as its type, made now.
class KVXMLScriptNoteReader : public KVXMLNodeReader {
public:
    // `text` (not owned) is the screenplay text whose manager receives the note.
    KVXMLScriptNoteReader(KVXML& document, KVSPTextParts& text, KVScriptNoteMgr::Anchoring anchoring);
    // An anchored note of the paragraph that starts at the UTF-16 offset, read after the text is
    // in (the bulk reader puts many paragraphs in before their notes).
    KVXMLScriptNoteReader(KVXML& document, KVSPTextParts& text, int paragraphStart);

    // The anchored reader of a "ScriptNote" inside a screenplay paragraph, for a screenplay codec
    // (a KVSPXMLText); the null reader for a codec without a text.
    static std::unique_ptr<KVXMLNodeReader> Make(KVXMLText& codec);

    // The hooks, then the children into the note's text, then the note goes to the manager.
    void Read() override;

protected:
    void ReadAttributes() override;
    void ReadContent() override {}
    // The "Version" of the document's root.
    virtual int GetFileVersion() const;

private:
    bool IsCurrentFormat() const { return GetFileVersion() > 1; }
    void AddToManager();

    KVSPTextParts& mText;
    const KVScriptNoteMgr::Anchoring mAnchoring;
    std::optional<int> mParagraph;  // where an anchored note goes; the text's last paragraph when none
    KVScriptNote mNote;
    // The note's text and the codec that reads the children into it.
    std::shared_ptr<KVFolioText> mNoteText;
    KVXMLText mCodec;
};
