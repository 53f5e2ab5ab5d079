#pragma once
// KVSaveDocumentAsCommand: File > Save As.

#include "Common/Document/KVDocumentCommand.h"

// Runs the document's Save As flow over its save formats. The item is enabled while the
// document is not secured (the base's validation).
class KVSaveDocumentAsCommand : public KVDocumentCommand {
public:
    using KVDocumentCommand::KVDocumentCommand;

    // Runs the flow and answers true: the command ran, whether the user saved or cancelled (the
    // save panel reports a failed save itself). Without a document, or for one that is not
    // shown (no platform document), nothing runs: false.
    bool Execute() override;
};
