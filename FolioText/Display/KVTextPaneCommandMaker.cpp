/*
 * Supplies the fallback maker, whose empty handle looks to callers of CreateCommand just like the
 * answer for an unknown id, and declares the seam during static initialisation.
 */
#include "FolioText/Display/KVTextPaneCommandMaker.h"

#include "Common/Core/KVSeams.h"

KVCommand KVTextPaneCommandMaker::Make(const KVTextPaneCommandFactory::Request&) {
    return KVCommand();
}

std::unique_ptr<KVTextPaneCommandMaker> KVTextPaneCommandMaker::Create() {
    return std::make_unique<KVTextPaneCommandMaker>();
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kTextPaneCommandMakerSeam("FolioText.KVTextPaneCommandMaker",
                                                  &KVTextPaneCommandMaker::IsFilled);

}  // namespace
