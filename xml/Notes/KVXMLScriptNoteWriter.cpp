#include "xml/Notes/KVXMLScriptNoteWriter.h"

#include <memory>

#include "Common/Strings/KVTimeText.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Notes/KVXMLScriptNoteText.h"
#include "xml/Readers/KVXMLUnknownElements.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kElement = "ScriptNote";

}  // namespace

KVXMLScriptNoteWriter::KVXMLScriptNoteWriter(KVXML& document, KVSPTextParts& text, std::int32_t noteID)
    : KVXMLNodeWriter(document, kElement), mNote(text.GetScriptNoteMgr().GetNote(noteID)) {}

KVXMLScriptNoteWriter::KVXMLScriptNoteWriter(KVXML& document, const KVScriptNote& note)
    : KVXMLNodeWriter(document, kElement), mNote(&note) {}

void KVXMLScriptNoteWriter::Write() {
    if (!mNote) return;
    WriteAttributes(*mNote);
    WriteText(*mNote);
    KVXMLUnknownElements::Append(GetDocument(), mNote->unknownElements);
}

void KVXMLScriptNoteWriter::WriteAttributes(const KVScriptNote& note) {
    KVXML& document = GetDocument();
    // A colour never set has no text of its own: it is no colour.
    const KVColor color = note.color == KVColor::Unset ? KVColor::None : note.color;
    document.SetAttribute("Color", KVXMLUtils::FromColor(color));
    document.SetAttribute("Type", note.type);
    document.SetAttribute("Name", note.name);
    document.SetAttribute("Author", note.author);
    document.SetAttribute("DateTime", KVTimeText::ToString(note.created));
    document.SetAttribute("DateModified", KVTimeText::ToString(note.modified));
}

// The formatted text read with the note while it still says what the note says; otherwise the
// plain text in a text of its own.
void KVXMLScriptNoteWriter::WriteText(const KVScriptNote& note) {
    std::shared_ptr<KVFolioText> text = note.formatted;
    if (!text || KVXMLScriptNoteText::PlainText(*text) != note.text)
        text = KVXMLScriptNoteText::MakePlainText(note.text);
    KVXMLText(GetDocument(), text.get()).WriteParagraphs();
}
