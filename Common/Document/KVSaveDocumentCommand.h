#pragma once
// KVSaveDocumentCommand: File > Save, and the save that automatic saving runs.

#include "Common/Document/KVDocumentCommand.h"

// Saves the document through its platform document, which writes the file (or asks for one when
// the document has none yet) and reports its own failures.
class KVSaveDocumentCommand : public KVDocumentCommand {
public:
    using KVDocumentCommand::KVDocumentCommand;

    // Without a document there is nothing to save: true. A document that is not shown (no
    // platform document) cannot be saved: false. Otherwise the platform's answer.
    bool Execute() override;
    // Disabled without a document or for a secured one; enabled for a modified document, else
    // only while the document's file does not exist (so that a new or moved file can be written).
    bool UpdateUI(KVCommandUIObject& item) override;
};
