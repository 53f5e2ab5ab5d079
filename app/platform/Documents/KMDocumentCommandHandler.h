#pragma once
// KMDocumentCommandHandler: where the document window's commands reach the document when no view
// takes them.

#include <cstdint>

#include "app/Documents/KVDocumentCommandTable.h"

class KMNSDocument;
class KVCommandUIObject;
class KVDisplayPane;
class KVFolioDocument;

// Runs the document commands (print, save as PDF, the script export and the beat-board PDF
// export, revert, and the script's own commands of KVDocumentCommandTable::RunScriptCommand) on
// the application document's core document and validates the window's items
// through the document's tables: an item the tables leave is enabled exactly when this handler
// runs its command. Made per command or validation over a document that outlives it; main thread
// only.
class KMDocumentCommandHandler {
public:
    explicit KMDocumentCommandHandler(KMNSDocument& document) : mDocument(document) {}

    // Sets the item's state and answers true when the document decided it; false leaves it to
    // the window's other validators.
    bool UpdateCommand(KVCommandUIObject& item, const KVDocumentCommandTable::WindowState& window);
    // Runs the command and answers true when it is one of the document's; false for any other id.
    // The pane (may be null) is the one that redraws while script notes are shown or hidden.
    bool PerformCommand(std::int32_t commandID, KVDisplayPane* notesPane = nullptr);
    // Whether PerformCommand runs the id for this document.
    bool HandlesCommand(std::int32_t commandID) const;

private:
    KVFolioDocument* GetFolioDocument() const;

    KMNSDocument& mDocument;
};
