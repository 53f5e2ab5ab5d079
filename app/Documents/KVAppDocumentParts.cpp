#include "app/Documents/KVAppDocumentParts.h"

#include "script/Commands/KVEditingCommandMaker.h"
#include "xml/KVXMLUserDataCollection.h"

namespace KVAppDocumentParts {

void Install() {
    KVEditingCommandMaker::Install();    // cut, copy, paste, clear and select-all of the panes
    KVXMLUserDataCollection::Install();  // the XML user data of documents and paragraphs
}

}  // namespace KVAppDocumentParts
