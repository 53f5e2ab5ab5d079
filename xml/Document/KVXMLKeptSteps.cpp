#include <memory>
#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Document/KVXMLDocumentSteps.h"
#include "xml/Document/KVXMLFeatureSteps.h"
#include "xml/Document/KVXMLScriptElementHooks.h"
#include "xml/Document/KVXMLTagDataHandler.h"

// The display boards' state and the tag data are kept as they were read while no model reads
// them: a save writes back exactly what the open found.
namespace {

constexpr const char* kDisplayBoards = "DisplayBoards";
constexpr const char* kTagData = "TagData";
// The root a copied node hangs under (KVXML::CopyCurrentNode).
constexpr const char* kCopyRoot = "root";

void Keep(KVXMLStepContext& context, const char* element) {
    KVKeptElements& kept = context.screenplay->GetKeptElements();
    if (!context.xml.MoveToChild(element)) {
        kept.Set(element, {});
        return;
    }
    const std::unique_ptr<KVXML> copy = context.xml.CopyCurrentNode();
    context.xml.MoveToParent();
    kept.Set(element, copy->SaveToString());
}

void WriteKept(KVXMLStepContext& context, const char* element) {
    const std::string text = context.screenplay->GetKeptElements().Get(element);
    if (text.empty()) return;
    const std::unique_ptr<KVXML> copy = KVXMLFactory::GetInstance().CreateXML();
    if (!copy->LoadText(text) || copy->GetNodeName() != kCopyRoot || !copy->MoveToChild(element)) return;
    context.xml.AppendCopyOf(*copy);
}

// The boards' own writer and reader, for a script that has boards.
const KVXMLScriptElementHooks::Hook* BoardsHook(KVXMLStepContext& context) {
    KVScript* script = context.screenplay->GetScript();
    if (!script || script->GetDisplayBoards().empty()) return nullptr;
    return KVXMLScriptElementHooks::Find(kDisplayBoards);
}

}  // namespace

namespace KVXMLFeatureSteps {

void WriteDisplayBoards(KVXMLStepContext& context) {
    if (const KVXMLScriptElementHooks::Hook* hook = BoardsHook(context); hook && hook->write) {
        hook->write(context.xml, *context.screenplay->GetScript());
        return;
    }
    WriteKept(context, kDisplayBoards);
}

// No board change is announced while the file is read.
void ReadDisplayBoards(KVXMLStepContext& context) {
    if (const KVXMLScriptElementHooks::Hook* hook = BoardsHook(context); hook && hook->read) {
        const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
        hook->read(context.xml, *context.screenplay->GetScript());
        return;
    }
    Keep(context, kDisplayBoards);
}

void WriteTagData(KVXMLStepContext& context) {
    KVXMLTagDataHandler* handler = KVXMLTagDataHandler::GetInstalled();
    if (!handler || !context.screenplay || !handler->Write(context.xml, *context.screenplay))
        WriteKept(context, kTagData);
}

void ReadTagData(KVXMLStepContext& context) {
    KVXMLTagDataHandler* handler = KVXMLTagDataHandler::GetInstalled();
    if (!handler || !context.screenplay || !handler->Read(context.xml, *context.screenplay))
        Keep(context, kTagData);
}

}  // namespace KVXMLFeatureSteps
