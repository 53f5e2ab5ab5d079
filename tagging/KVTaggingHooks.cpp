#include "tagging/KVTaggingHooks.h"

#include "Common/Text/KVRangeSpec.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVKorvelFolioUndo.h"
#include "tagging/Document/KVXMLTagDataNode.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Undo/KVTagsUndo.h"
#include "xml/Document/KVXMLTagDataHandler.h"

namespace {

class TagDataHandler : public KVXMLTagDataHandler {
public:
    bool Write(KVXML& xml, KVSPDocument& document) override {
        KVScript* script = document.GetScript();
        if (!script || !script->GetTagManager()) return false;
        KVXMLTagDataNode(xml, *script).Write();
        return true;
    }
    bool Read(KVXML& xml, KVSPDocument& document) override {
        KVScript* script = document.GetScript();
        if (!script || !script->GetTagManager()) return false;
        KVXMLTagDataNode::ReadLegacyData(document);
        KVXMLTagDataNode(xml, *script).Read();
        return true;
    }
};

}  // namespace

namespace KVTaggingHooks {

std::shared_ptr<KVTagManager> CreateTagManager(KVSPText& text) {
    return std::make_shared<KVTagManager>(text);
}

std::optional<std::set<KVUUID>> GetTagDefinitionIds(KVTagManager& manager, std::uint16_t number) {
    const std::vector<KVUUID> ids = manager.GetDefinitionIds(number);
    return std::set<KVUUID>(ids.begin(), ids.end());
}

void AddTag(KVTagManager& manager, const KVUUID& definitionId, const KVRangeSpec& range) {
    const KVGenericRange<int> resolved = manager.GetText().ResolveRange(range);
    if (!resolved.IsUnresolved()) manager.AddTag(definitionId, resolved, true);
}

void InstallHooks() {
    KVTagsUndo::InstallMaker();
    KVXMLTagDataHandler::Install(std::make_unique<TagDataHandler>());
}

void RemoveHooks() {
    KVKorvelFolioUndo::SetTagsUndoMaker({});
    KVXMLTagDataHandler::Install(nullptr);
}

}  // namespace KVTaggingHooks
