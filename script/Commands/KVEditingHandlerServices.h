#pragma once
// KVEditingHandlerServices: the editing-command layer's answers to the text command handlers.

#include "FolioText/Commands/KVFolioCmdHandlerServices.h"

// Makes the paste command (KVPasteCommand) and the insert-image command (KVInsertImageCommand),
// and tells the screenplay of a changed page break ("Script Changed" with the script as sender).
// KVEditingCommandMaker::Install installs it.
class KVEditingHandlerServices : public KVFolioCmdHandlerServices {
public:
    KVCommand MakePasteCommand(KVFolioText& text) override;
    KVCommand MakeInsertImageCommand(const std::shared_ptr<KVFolioText>& text) override;
    void PageBreakChanged(KVFolioText& text) override;
};
