#pragma once
// KVXMLScriptNoteWriter: writes one script note as "ScriptNote".

#include <cstdint>

#include "xml/Text/KVXMLNodeWriter.h"

class KVSPTextParts;
struct KVScriptNote;

// The note's "Color", "Type", "Name", "Author", "DateTime" and "DateModified", in that order, and
// its text as "Paragraph" children. No colour and black are told apart: no colour is written as
// the no-colour text, black as black. Making the writer creates the element under the cursor.
class KVXMLScriptNoteWriter : public KVXMLNodeWriter {
public:
    // The note of the id in the text's note manager; an unknown id writes a bare element, so the
    // caller asks the manager first.
    KVXMLScriptNoteWriter(KVXML& document, KVSPTextParts& text, std::int32_t noteID);
    // The note (not owned) must outlive the writer.
    KVXMLScriptNoteWriter(KVXML& document, const KVScriptNote& note);

    void Write() override;

private:
    void WriteAttributes(const KVScriptNote& note);
    void WriteText(const KVScriptNote& note);

    const KVScriptNote* mNote;
};
