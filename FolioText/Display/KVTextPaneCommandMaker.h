#pragma once
// KVTextPaneCommandMaker: the makers of the commands a text pane's command factory names.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/UI/KVCommand.h"
#include "FolioText/Display/KVTextPaneCommandFactory.h"

// The editing-command and writing-aid layers install the form that makes their commands (the
// text commands, spelling commands, find and theme commands). The default form makes none: every
// request gets an empty handle. Main thread only.
class KVTextPaneCommandMaker : public KVAbstractSingleton<KVTextPaneCommandMaker> {
public:
    ~KVTextPaneCommandMaker() override = default;

    // The command for the request; empty when this maker has none of its kind.
    virtual KVCommand Make(const KVTextPaneCommandFactory::Request& request);

    // The default form.
    static std::unique_ptr<KVTextPaneCommandMaker> Create();
};
