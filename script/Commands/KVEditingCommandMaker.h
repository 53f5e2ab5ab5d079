#pragma once
// KVEditingCommandMaker: makes the editing commands that text panes name by command id.

#include <memory>

#include "FolioText/Display/KVTextPaneCommandMaker.h"

// Makes the text commands (cut, copy, paste, clear, select all) over the pane's text and the
// spelling commands of the pane's context menu; the find and theme commands come with the
// application, so their requests still get an empty handle. The application installs it at
// start (Install).
class KVEditingCommandMaker : public KVTextPaneCommandMaker {
public:
    KVCommand Make(const KVTextPaneCommandFactory::Request& request) override;

    // Makes this maker the process-wide one, and KVEditingHandlerServices the text command
    // handlers' services.
    static void Install();
};
