#include "xml/Alternates/KVXMLAltCollectionReader.h"

#include <memory>

#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Readers/KVXMLCollectionReader.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Text/KVXMLText.h"

namespace {

constexpr const char* kAlt = "Alt";

// Reads the "Alt" under the cursor into a new text and stores it.
class AltReader : public KVXMLCollectionReader {
public:
    AltReader(KVXML& document, KVAltManager& alternates)
        : KVXMLCollectionReader(document), mAlternates(alternates) {}

protected:
    void ReadItem() override {
        auto text = std::make_shared<KVFolioText>();
        KVXMLIntAttributes attributes{KVXMLIntAttribute{"Id", 0}};
        // "Alt" has no child of its name, so the element under the cursor is itself read.
        KVXMLText(GetDocument(), text.get()).ReadElementWithAttributes(kAlt, attributes);
        const int id = attributes.front().value;
        // Without an id (or with the id that ends the manager's stored list) no paragraph can name
        // the text, and storing it would lose the alternates after it when the script is saved.
        if (id == KVAltManager::kEndOfList) return;
        mAlternates.SetAlt(id, std::move(text));
        mAlternates.NoteAltId(id);
    }

private:
    KVAltManager& mAlternates;
};

}  // namespace

void KVXMLAltCollectionReader::Read() {
    KVXMLReadNode collection(mDocument, "AltCollection");
    if (!collection.Exists()) return;
    AltReader(mDocument, mAlternates).Read(kAlt);
}
