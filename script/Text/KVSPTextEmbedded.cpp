// The embedded objects of the screenplay text.

#include "script/Text/KVSPText.h"

#include <memory>
#include <utility>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedRefLoading.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVStyleRunDiver.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Embedded/KVEmbeddedKVSPTextMsgHandler.h"

namespace {

// Walks over the screenplay's runs (tag lookups) go into both columns of a dual-dialogue block.
void RegisterDualDialogueColumns() {
    KVStyleRunDiver::SetTextOpener(kDualDialogueType, [](TextEngine::MemoryRef record) {
        const KVEmbeddedDualDialogue block(nullptr, record);
        return std::vector<std::shared_ptr<KVFolioText>>{block.GetLeftText(), block.GetRightText()};
    });
    KVStyleRunDiver::SetScreenplayTextTest(
        [](const KVFolioText& text) { return dynamic_cast<const KVSPText*>(&text) != nullptr; });
}

// Stores the object back at the current format. Only a record whose own bytes name the kind it
// is filed under and read whole is rewritten: a damaged record stored back would lose what it
// still holds, and one without bytes would gain an empty object.
template <class Reference, class... Leading>
void RewriteRecord(const KVEmbeddedObjectRef& object, Leading&&... leading) {
    const TextEngine::MemoryRef record = object.GetEngineObject();
    const auto stored = KVEmbeddedRefLoading::Load<KVEmbeddedRef>(record);
    if (!stored || stored->GetType() != object.GetKind()) return;
    if (auto reference = KVEmbeddedRefLoading::Load<Reference>(record, std::forward<Leading>(leading)...))
        reference->StoreToEngineRecord();
}

}  // namespace

void KVSPText::UpdateEmbeddedRefs() {
    const KVRangeSpec whole(0, GetTextLength());
    FindEmbeddedRef(kOmittedSceneType, whole,
                    [](const KVEmbeddedObjectRef& object) { RewriteRecord<KVEmbeddedOmittedScene>(object); });
    FindEmbeddedRef(kDualDialogueType, whole, [this](const KVEmbeddedObjectRef& object) {
        RewriteRecord<KVEmbeddedDualDialogue>(object, static_cast<KVFolioText*>(this));
    });
}

void KVSPText::InstallEmbeddedMsgHandler() {
    RegisterDualDialogueColumns();
    std::unique_ptr<KVEmbeddedRefMsgHandler> handler = std::make_unique<KVEmbeddedKVSPTextMsgHandler>();
    ExchangeMsgHandler(handler);
}
