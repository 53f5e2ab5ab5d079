/*
 * Chooses what a header or footer field of a screenplay reads on a given page. GetText switches on
 * the field's kind: four kinds are answered here from the scene number and revision managers, and
 * the rest go to the base class. The scene number and the label both start from the page's first
 * offset, while the two revision kinds turn an index into a name through one shared helper.
 * Nothing is kept between calls, so a field follows the managers as they stand.
 */
#include "script/Pages/KVSPHeaderDisplayObject.h"

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Numbers/KVParDataInfo.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionUtils.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// An index outside the list gives the empty text, so callers hand over what they got without
// checking it: with three revisions, 0 to 2 give a name, while -1 and 3 give nothing.
KVString RevisionName(const KVRevisionMgr& revisions, int index) {
    if (index < 0 || index >= static_cast<int>(revisions.GetRevisions().size())) return {};
    return KVString(revisions.GetRevisions()[static_cast<std::size_t>(index)].GetName());
}

}  // namespace

KVSPHeaderDisplayObject::KVSPHeaderDisplayObject(int kind, KVSPText* text)
    : KVHeaderDisplayObject(kind, text ? &KVSPTextParts::Of(*text).GetPagedText() : nullptr),
      mScript(text ? &KVSPTextParts::Of(*text) : nullptr) {}

KVString KVSPHeaderDisplayObject::GetText(int page) {
    // The private getters below use mScript without testing it, so this check has to stay ahead of
    // the switch.
    if (mScript == nullptr) return KVHeaderDisplayObject::GetText(page);
    switch (GetKind()) {
        case KVEmbeddedHeaderObject::kSceneNumberField:
            return GetSceneNumber(page);
        case KVEmbeddedHeaderObject::kLabelField:
            return GetLabel(page);
        case KVEmbeddedHeaderObject::kActiveRevisionField:
            return GetActiveRevision();
        case KVEmbeddedHeaderObject::kCollatedRevisionsField:
            return GetCollatedRevision(page);
        default:
            return KVHeaderDisplayObject::GetText(page);
    }
}

int KVSPHeaderDisplayObject::GetPageStart(int page) const {
    return mScript->GetPagedText().ResolveRange(KVPageRangeSpec(page)).start;
}

// The label a locked page keeps; pages without a stored label are numbered as usual.
KVString KVSPHeaderDisplayObject::GetSceneNumber(int page) {
    KVSceneNumberMgr* numbers = mScript->GetTextData().GetSceneNumberMgr();
    if (numbers == nullptr) return {};
    return KVString(numbers->GetSceneNumberAt(KVPositionSpec(GetPageStart(page))));
}

KVString KVSPHeaderDisplayObject::GetLabel(int page) {
    KVSceneNumberMgr* numbers = mScript->GetTextData().GetSceneNumberMgr();
    if (numbers == nullptr) return {};
    // The search runs backward from the page's start, so a label that begins further down this
    // page is not found here and can show from the next page on.
    const KVParDataInfo found(*numbers, KVSceneNumberMgr::kLabelKind, KVPositionSpec(GetPageStart(page)),
                              KVParDataInfo::Direction::kBackward);
    return KVString(found.GetText());
}

KVString KVSPHeaderDisplayObject::GetActiveRevision() {
    const KVRevisionMgr& revisions = mScript->GetTextData().GetRevisionMgr();
    return RevisionName(revisions, revisions.GetActiveIndex());
}

KVString KVSPHeaderDisplayObject::GetCollatedRevision(int page) {
    return RevisionName(mScript->GetTextData().GetRevisionMgr(),
                        KVRevisionUtils::GetPageRevisionIndex(mScript->GetWholeText(), page));
}
