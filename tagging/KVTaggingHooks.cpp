#include "tagging/KVTaggingHooks.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"
#include "FolioText/Text/KVClipboardCompanion.h"
#include "script/Document/KVSPDocument.h"
#include "script/Revisions/KVRevisionDrawing.h"
#include "script/Scrap/KVCopyPasteUtils.h"
#include "script/Scrap/KVTagsScrapHook.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVKorvelFolioUndo.h"
#include "tagging/Document/KVXMLTagDataNode.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagMode.h"
#include "tagging/Streams/KVTagsDataStream.h"
#include "tagging/Undo/KVTagsUndo.h"
#include "xml/Document/KVXMLScriptElementHooks.h"

namespace {

// The "TagData" element of a script with a tag manager; any other keeps the element as read.
bool WriteTagData(KVXML& xml, KVSPDocument& document) {
    KVScript* script = document.GetScript();
    if (!script || !script->GetTagManager()) return false;
    KVXMLTagDataNode(xml, *script).Write();
    return true;
}

bool ReadTagData(KVXML& xml, KVSPDocument& document) {
    KVScript* script = document.GetScript();
    if (!script || !script->GetTagManager()) return false;
    KVXMLTagDataNode::ReadLegacyData(document);
    KVXMLTagDataNode(xml, *script).Read();
    return true;
}

KVTagManager* ManagerOf(KVSPText& text) {
    KVScript* script = text.GetScript();
    return script ? script->GetTagManager() : nullptr;
}

// Whether the data begins as a "pTaD" record: its length, then the record's id high byte first.
bool IsTagsRecord(const KVMemObject& data) {
    constexpr int kIdOffset = 4;
    if (data.GetLength() < kIdOffset + 4) return false;
    const auto* bytes = static_cast<const unsigned char*>(data.GetData()) + kIdOffset;
    const std::int32_t id =
        static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                  (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]});
    return id == KVTagsDataStream::kStreamID;
}

// Copies carry the "pTaD" record of their tags; pasting merges it into the receiving script.
class TagsScrapHook : public KVTagsScrapHook {
public:
    std::unique_ptr<KVMemObject> CopyTags(const KVGenericRange<int>& range, KVSPText& text) override {
        KVTagManager* manager = ManagerOf(text);
        if (!manager) return nullptr;
        KVTagsDataStream stream(manager);
        if (!stream.Fill(range)) return nullptr;
        auto block = std::make_unique<KVMemObject>(256);
        {
            KVOStream out(*block);
            out.WriteObject(stream);
        }
        block->SetPosition(0);
        return block;
    }
    bool CanPasteTags(KVSPText& text) override { return ManagerOf(text) != nullptr; }
    void PasteTags(const KVMemObject& data, const KVGenericRange<int>& range, KVSPText& text) override {
        KVTagManager* manager = ManagerOf(text);
        if (!manager) return;
        if (IsTagsRecord(data)) {
            KVTagsDataStream stream(nullptr);
            bool read = false;
            try {
                KVMemObject block(data);
                block.SetPosition(0);
                KVIStream in(block);
                in.ReadObject(stream);
                read = true;
            } catch (const std::exception&) {
                // A damaged record: the text stays, untagged, as for data of an older version.
            }
            if (read) {
                stream.PostRead(range, &text);
                return;
            }
        }
        // The numbers of such data name another script's tags: the pasted runs lose them.
        for (KVTaggedRun run : text.GetScript()->GetTaggedRuns(KVRangeSpec(range))) {
            run.range.start = std::max(run.range.start, range.start);
            run.range.end = std::min(run.range.end, range.end);
            if (run.range.end > run.range.start && run.tagNumber != 0)
                manager->SetTagNumberOfRange(0, run.range);
        }
    }
};

// Ctrl+C puts the copied runs' tags beside the scrap; Ctrl+V gives the pasted runs this script's
// numbers for them, or takes the numbers off runs pasted without the record (older data: the
// numbers name another script's tags).
void CopyTagsToClipboard(KVFolioText& text, const KVGenericRange<int>& copied, int board) {
    if (const std::unique_ptr<KVMemObject> tags = KVCopyPasteUtils::GetTagsData(copied, text))
        KVClipboard::PutData(KVClipboardType(KVString(KVSPText::kTagsScrapType)), *tags, board);
}

void PasteTagsFromClipboard(KVFolioText& text, const KVGenericRange<int>& pasted, int board) {
    auto* script = dynamic_cast<KVSPText*>(&text);
    KVTagsScrapHook* hook = KVTagsScrapHook::GetInstalled();
    if (!script || !hook || !hook->CanPasteTags(*script)) return;
    const std::unique_ptr<KVMemObject> tags =
        KVClipboard::GetData(KVClipboardType(KVString(KVSPText::kTagsScrapType)), board);
    hook->PasteTags(tags ? *tags : KVMemObject(), pasted, *script);
}

// In tag mode a tagged run shows the format of its display category.
bool TagLookOf(KVSPText& text, std::uint16_t number, KVColor* color, KVColor* background, int* style) {
    if (!KVTagMode::IsOn()) return false;
    const KVTagManager* manager = ManagerOf(text);
    const KVFontDesc* format = manager ? manager->GetDisplayFormat(number) : nullptr;
    if (!format) return false;
    if (format->IsTextColorValid()) *color = format->GetTextColor();
    if (format->IsBackgroundColorValid()) *background = format->GetBackgroundColor();
    *style = format->GetStyle() & format->GetValidStyles();
    return true;
}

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
    KVXMLScriptElementHooks::Install(KVXMLTagDataNode::kTagData, {&WriteTagData, &ReadTagData});
    KVTagsScrapHook::Install(std::make_unique<TagsScrapHook>());
    KVClipboardCompanion::Install({&CopyTagsToClipboard, &PasteTagsFromClipboard});
    KVRevisionDrawing::SetTagLook(&TagLookOf);
}

void RemoveHooks() {
    KVKorvelFolioUndo::SetTagsUndoMaker({});
    KVXMLScriptElementHooks::Uninstall(KVXMLTagDataNode::kTagData);
    KVTagsScrapHook::Install(nullptr);
    KVClipboardCompanion::Install({});
    KVRevisionDrawing::SetTagLook({});
}

}  // namespace KVTaggingHooks
