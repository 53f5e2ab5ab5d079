#pragma once
// KVFindCommandMaker: the panes' command maker with the find and go-to command added.

#include "aids/find/KVFindReplaceCommand.h"
#include "script/Commands/KVEditingCommandMaker.h"

// Makes KVFindReplaceCommand for the find and go-to ids of the text and script panes, and the
// editing commands for the rest.
class KVFindCommandMaker : public KVEditingCommandMaker {
public:
    explicit KVFindCommandMaker(KVFindReplaceCommand::Window window);
    KVCommand Make(const KVTextPaneCommandFactory::Request& request) override;
    // Makes this the process-wide maker in place of the editing commands' one, after
    // KVEditingCommandMaker::Install (the document parts) has installed it and its handler services.
    static void Install(KVFindReplaceCommand::Window window);

private:
    KVFindReplaceCommand::Window mWindow;
};
