// The screenplay document's way to its command handler.
#include "script/Document/KVSPDocument.h"

#include "script/Document/KVSPCommandHndlr.h"

KVSPCommandHndlr KVSPDocument::GetCommandHandler() {
    return KVSPCommandHndlr(*this);
}
