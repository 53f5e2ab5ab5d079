#pragma once
// KVWatermarkCommand: Format > Watermark of a text document.

#include "Common/Document/KVDocumentCommand.h"

// The document command that will open the watermark dialog. Until the dialog exists it runs
// nothing and keeps its item disabled, so that no menu offers a command that does nothing.
class KVWatermarkCommand : public KVDocumentCommand {
public:
    using KVDocumentCommand::KVDocumentCommand;

    // Answers false: nothing ran.
    bool Execute() override { return false; }
    // Disables the item; answers true.
    bool UpdateUI(KVCommandUIObject& item) override;
};
