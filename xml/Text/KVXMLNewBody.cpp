#include "xml/Text/KVXMLNewBody.h"

#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Text/KVXMLText.h"

namespace {

using BodyValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;

void WriteNewBody(KVXML& document) {
    const BodyValue fresh;
    KVXMLText(document, fresh.GetValue().get()).WriteParagraphs();
}

std::mutex& KeptMutex() {
    static std::mutex mutex;
    return mutex;
}

// The paragraphs as the last document that could keep them kept them; null before.
std::shared_ptr<const KVXMLKeptChildren>& Kept() {
    static std::shared_ptr<const KVXMLKeptChildren> kept;
    return kept;
}

// A file's path to a list item's body, below its root.
const char* const kPath[] = {"ListItems", "ListItem", "Content"};

// The body's element of a file holding one list item with a new body, as the document kind of the
// day prints and parses it, copied out of the parsed file (which keeps its parser) with its cursor
// on it; null when the kind cannot parse what it prints.
std::unique_ptr<KVXML> MakeParsedNewBody() {
    std::unique_ptr<KVXML> written = KVXMLFactory::GetInstance().CreateXML();
    written->CreateDocument("Korvel");
    for (const char* name : kPath) written->CreateChild(name);
    WriteNewBody(*written);
    std::unique_ptr<KVXML> parsed = KVXMLFactory::GetInstance().CreateXML();
    if (!parsed->LoadText(written->SaveToString())) return nullptr;
    for (const char* name : kPath)
        if (!parsed->MoveToChild(name)) return nullptr;
    std::unique_ptr<KVXML> copy = parsed->CopyCurrentNode();
    if (!copy->MoveToChild(kPath[std::size(kPath) - 1])) return nullptr;
    return copy;
}

}  // namespace

void KVXMLNewBody::WriteParagraphs(KVXML& document) {
    std::shared_ptr<const KVXMLKeptChildren> kept;
    {
        const std::lock_guard<std::mutex> lock(KeptMutex());
        kept = Kept();
    }
    if (kept && document.AppendKept(*kept)) return;
    std::unique_ptr<KVXMLKeptChildren> made = document.WriteKeeping(WriteNewBody);
    if (!made) return;
    const std::lock_guard<std::mutex> lock(KeptMutex());
    Kept() = std::move(made);
}

bool KVXMLNewBody::IsNewBodyElement(const KVXML& document) {
    static const std::unique_ptr<KVXML> parsed = MakeParsedNewBody();
    return parsed && document.IsSameTree(*parsed);
}
