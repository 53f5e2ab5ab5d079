#include "script/Script/StSuspendRevisionMode.h"

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace {

KVRevisionMgr* RevisionsOf(KVScript& script) {
    KVSPTextParts* text = script.GetTextParts();
    return text ? &text->GetTextData().GetRevisionMgr() : nullptr;
}

}  // namespace

StSuspendRevisionMode::StSuspendRevisionMode(KVScript& script) : mScript(script) {
    KVRevisionMgr* revisions = RevisionsOf(script);
    if (!revisions || !revisions->GetRevisionMode()) return;
    revisions->SetRevisionMode(false);
    mTurnedOff = true;
}

// The caret is set again at its place: what is typed there next is marked again.
StSuspendRevisionMode::~StSuspendRevisionMode() {
    if (!mTurnedOff) return;
    KVRevisionMgr* revisions = RevisionsOf(mScript);
    if (!revisions) return;
    revisions->SetRevisionMode(true);
    try {
        KVMultiPageText& text = *mScript.GetPagedText();
        const KVGenericRange<int> selection = text.ResolveRange(kSelectionRangeSpec);
        if (selection.start == selection.end && selection.start >= 0 &&
            selection.start <= text.GetTextLength())
            text.SetSelection(KVRangeSpec(selection.start), KVFolioText::CaretDisplay::kHidden);
    } catch (...) {
        // The mode is back on; a caret that cannot be set again stays where it is.
    }
}
