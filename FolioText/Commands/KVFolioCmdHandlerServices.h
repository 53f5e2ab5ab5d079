#pragma once
// KVFolioCmdHandlerServices: what the text command handlers take from the editing-command layer
// above the text objects.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/UI/KVCommand.h"

class KVFolioText;

// The paste command that takes image files and board items, the insert-image command and the
// screenplay's notice of a changed page break live above this library; the editing-command layer
// installs the form that makes them (KVEditingCommandMaker::Install). The default form makes no
// command (an empty handle, so the handler falls back to its own paste) and tells nobody.
// Main thread only.
class KVFolioCmdHandlerServices : public KVAbstractSingleton<KVFolioCmdHandlerServices> {
public:
    ~KVFolioCmdHandlerServices() override = default;

    // The paste command over the text (not null); empty when none is installed.
    virtual KVCommand MakePasteCommand(KVFolioText& text);
    // The command that asks for an image file and inserts it into the text (not null).
    virtual KVCommand MakeInsertImageCommand(const std::shared_ptr<KVFolioText>& text);
    // The page-break flag of a paragraph of the text changed.
    virtual void PageBreakChanged(KVFolioText& text);

    // The default form.
    static std::unique_ptr<KVFolioCmdHandlerServices> Create();
};
