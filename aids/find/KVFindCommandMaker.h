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
    // Makes the editing commands' maker the process-wide one (KVEditingCommandMaker::Install),
    // then this one in its place.
    static void Install(KVFindReplaceCommand::Window window);

private:
    KVFindReplaceCommand::Window mWindow;
};
