// The screenplay document's way to its command handler and its status captions.
#include "script/Document/KVSPDocument.h"

#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPStatusCaptions.h"

KVSPCommandHndlr KVSPDocument::GetCommandHandler() {
    return KVSPCommandHndlr(*this);
}

KVSPStatusCaptions KVSPDocument::GetStatusCaptions() {
    return KVSPStatusCaptions(*this);
}
