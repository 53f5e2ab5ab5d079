#pragma once
// KVWatermarkCommand: Format > Watermark... of a text document.

#include "Common/Document/KVDocumentCommand.h"

// Opens the document's watermark dialog, made by the installed watermark dialog factory; its
// item is enabled exactly when the document is not secured (the base's rule). Made per use.
class KVWatermarkCommand : public KVDocumentCommand {
public:
    static constexpr const char* kUsageEvent = "Watermark";

    using KVDocumentCommand::KVDocumentCommand;

    // Records the usage event, makes the dialog for the document and shows it; answers true.
    // Without a factory, or for a document that is not a text document, nothing is shown.
    bool Execute() override;
};
