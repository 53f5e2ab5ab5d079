#include <memory>
#include <string>

#include "script/Document/KVSPDocument.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Document/KVXMLDocumentSteps.h"
#include "xml/Document/KVXMLFeatureSteps.h"
#include "xml/Document/KVXMLScriptElementHooks.h"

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

// The element's own writer, when its library installed one and handles the document.
bool WriteHooked(KVXMLStepContext& context, const char* element) {
    const KVXMLScriptElementHooks::Hook* hook = KVXMLScriptElementHooks::Find(element);
    return hook && hook->write && context.screenplay && hook->write(context.xml, *context.screenplay);
}

bool ReadHooked(KVXMLStepContext& context, const char* element) {
    const KVXMLScriptElementHooks::Hook* hook = KVXMLScriptElementHooks::Find(element);
    return hook && hook->read && context.screenplay && hook->read(context.xml, *context.screenplay);
}

}  // namespace

namespace KVXMLFeatureSteps {

void WriteDisplayBoards(KVXMLStepContext& context) {
    if (!WriteHooked(context, kDisplayBoards)) WriteKept(context, kDisplayBoards);
}

void ReadDisplayBoards(KVXMLStepContext& context) {
    if (!ReadHooked(context, kDisplayBoards)) Keep(context, kDisplayBoards);
}

void WriteTagData(KVXMLStepContext& context) {
    if (!WriteHooked(context, kTagData)) WriteKept(context, kTagData);
}

void ReadTagData(KVXMLStepContext& context) {
    if (!ReadHooked(context, kTagData)) Keep(context, kTagData);
}

}  // namespace KVXMLFeatureSteps
