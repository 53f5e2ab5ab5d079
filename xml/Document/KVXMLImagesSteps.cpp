#include "xml/Document/KVXMLFeatureSteps.h"

#include "FolioText/Display/KVFolioDocument.h"
#include "xml/Document/KVXMLDocumentSteps.h"
#include "xml/Images/KVXMLImagesNode.h"

namespace KVXMLFeatureSteps {

// A screenplay writes "Images" at once; a rich text builds it on a worker and appends it here,
// still last, through a node without the document (so its "Hidden" is "0").
void WriteImages(KVXMLStepContext& context) {
    KVXMLImagesNode node(context.xml, &context.document);
    if (context.screenplay) {
        node.Write();
        return;
    }
    node.LaunchWriteAsync();
    node.FinishWriteAsync();
}

void ReadImages(KVXMLStepContext& context) {
    KVXMLImagesNode(context.xml, &context.document).Read();
}

}  // namespace KVXMLFeatureSteps
