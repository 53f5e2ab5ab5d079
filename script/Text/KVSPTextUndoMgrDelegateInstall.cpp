#include "script/Text/KVSPText.h"

#include "Common/Document/KVDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextUndoMgrDelegate.h"

void KVSPText::InstallUndoMgrDelegate() {
    if (mUndoMgrDelegate || !mScript) return;
    KVDocument* document = mScript->GetOwner();
    if (!document) return;
    mUndoMgrDelegate = std::make_unique<KVSPTextUndoMgrDelegate>(*document, *this);
}
