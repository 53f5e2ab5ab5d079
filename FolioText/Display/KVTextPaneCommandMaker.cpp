#include "FolioText/Display/KVTextPaneCommandMaker.h"

KVCommand KVTextPaneCommandMaker::Make(const KVTextPaneCommandFactory::Request&) {
    return KVCommand();
}

std::unique_ptr<KVTextPaneCommandMaker> KVTextPaneCommandMaker::Create() {
    return std::make_unique<KVTextPaneCommandMaker>();
}
