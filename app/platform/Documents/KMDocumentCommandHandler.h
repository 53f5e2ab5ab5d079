#pragma once
// KMDocumentCommandHandler: where the document window's commands reach the document when no view
// takes them.

#include <cstdint>

#include "app/Documents/KVDocumentCommandTable.h"

class KMNSDocument;
class KVCommandUIObject;
class KVDisplayPane;
class KVFolioDocument;
class QWidget;

// Runs the document commands (print, save as PDF, the script export and the beat-board PDF
// export, revert, the dated backup copy, for scripts saving to the writer's templates, the
// title page window and printing index cards, and the script's own commands of
// KVDocumentCommandTable::RunScriptCommand) on the application document's core document and
// validates the window's items through the document's tables: an item the tables leave is
// enabled exactly when this handler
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

    // The three-button question, then the template panel or the writer's templates folder;
    // true when a template was written.
    bool SaveToMyTemplates(KVFolioDocument& document);

private:
    KVFolioDocument* GetFolioDocument() const;
    // The document's window; null without one.
    QWidget* GetWindow() const;

    KMNSDocument& mDocument;
};
