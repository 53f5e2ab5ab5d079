#include "xml/Text/KVXMLParagraphUserData.h"

#include <memory>
#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/KVXMLUserDataCollection.h"
#include "xml/KVXMLUserDataOffsets.h"

namespace {

struct EmbeddedObject {
    int start;
    int length;
};

// The embedded objects of the paragraph, in text order.
std::vector<EmbeddedObject> EmbeddedObjects(KVFolioText& text, KVGenericRange<int> paragraph) {
    std::vector<EmbeddedObject> objects;
    KVStyleRunIterator runs(text, KVRangeSpec(paragraph));
    while (const KVStyleRun* run = runs.Next()) {
        if (run->GetEmbeddedObject() == nullptr) continue;
        objects.push_back({static_cast<int>(run->GetStart()), static_cast<int>(run->GetLength())});
    }
    return objects;
}

// A copy of the item whose anchors can be moved without touching the item.
std::unique_ptr<KVXML> CopyItem(KVXML& item) {
    std::unique_ptr<KVXML> copy = KVXMLFactory::GetInstance().CreateXML();
    copy->CreateDocument("root");
    KVXMLUserDataCollection::WriteItem(*copy, item);
    return copy;
}

}  // namespace

namespace KVXMLParagraphUserData {

void ReadItem(const KVXML& document, KVUserDataCollection& collection) {
    auto* fragments = dynamic_cast<KVXMLUserDataCollection*>(&collection);
    if (fragments) fragments->AppendItem(KVXMLUserDataCollection::MakeItem(document));
}

void CountEmbeddedObjects(KVFolioText& text, KVGenericRange<int> paragraph,
                          KVUserDataCollection& collection) {
    // In text order: each object's start already counts the objects before it.
    const int length = paragraph.end - paragraph.start;
    for (const EmbeddedObject& object : EmbeddedObjects(text, paragraph)) {
        collection.UpdateOffsets(object.length, object.start - paragraph.start, length);
    }
}

void WriteItems(KVXML& document, KVFolioText& text, KVGenericRange<int> paragraph,
                const KVUserDataCollection& collection) {
    const auto* fragments = dynamic_cast<const KVXMLUserDataCollection*>(&collection);
    if (!fragments || fragments->GetItems().empty()) return;
    const std::vector<EmbeddedObject> objects = EmbeddedObjects(text, paragraph);
    for (const KVXMLUserDataCollection::Item& item : fragments->GetItems()) {
        // The anchors are moved on a copy: the document being written keeps its own.
        std::unique_ptr<KVXML> copy = CopyItem(*item);
        int length = paragraph.end - paragraph.start;
        // From the last object back, so that every start is still the one in the text.
        for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
            length -= object->length;
            KVXMLUserDataOffsets::Update(*copy, -object->length, object->start - paragraph.start, length);
        }
        KVXMLUserDataCollection::WriteItem(document, *copy);
    }
}

}  // namespace KVXMLParagraphUserData
