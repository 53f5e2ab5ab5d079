#include "app/Documents/KVAppExportObjectFactory.h"

#include "app/Documents/KVTabDelimitedExportObject.h"
#include "script/Document/KVSPDocument.h"

void KVAppExportObjectFactory::Install() {
    KVExportObjectFactory::SetCreator([] { return std::make_unique<KVAppExportObjectFactory>(); });
}

bool KVAppExportObjectFactory::HasExporter(const std::string& typeIdentifier) const {
    return typeIdentifier == KVTabDelimitedExportObject::kType;
}

std::unique_ptr<KVExportObject> KVAppExportObjectFactory::CreateExporter(const std::string& typeIdentifier,
                                                                         KVDocument& document,
                                                                         const std::string&,
                                                                         KVFileStream& stream) {
    auto* script = dynamic_cast<KVSPDocument*>(&document);
    if (typeIdentifier != KVTabDelimitedExportObject::kType || !script) return nullptr;
    return std::make_unique<KVTabDelimitedExportObject>(*script, stream);
}
