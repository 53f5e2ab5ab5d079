/*
 * Turns a numbering request into one call on the scene-number manager of the given text; how
 * numbers are formed and stored is left to that manager.
 */
#include "script/Document/KVSceneNumberingAction.h"

#include "Common/Text/KVPositionSpec.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Text/KVSPTextData.h"

std::unique_ptr<KVSceneNumberingAction> KVSceneNumberingAction::Create() {
    return std::make_unique<KVSceneNumberingAction>();
}

void KVSceneNumberingAction::NumberScenes(KVSPText& text, const Request& request) {
    KVSceneNumberMgr* numbers = KVSPTextData::Of(text).GetSceneNumberMgr();
    // With no manager or no element the run ends quietly and no number changes.
    if (!numbers || !request.element) return;
    const KVSceneNumberMgr::ExistingNumbers existing = request.keepExisting
                                                           ? KVSceneNumberMgr::ExistingNumbers::kKeep
                                                           : KVSceneNumberMgr::ExistingNumbers::kRenumber;
    // A restart element counts only while restartNumbering is set; otherwise null goes out, even
    // if the request still carries one.
    numbers->NumberScenes(*request.element, existing, request.startNumber,
                          KVPositionSpec(request.startOffset),
                          request.restartNumbering ? request.restartElement : nullptr);
}
