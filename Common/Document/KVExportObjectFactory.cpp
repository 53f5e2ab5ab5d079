#include "Common/Document/KVExportObjectFactory.h"

#include "Common/Core/KVSeams.h"
#include "Common/Document/KVExportObject.h"

bool KVExportObjectFactory::HasExporter(const std::string&) const {
    return false;
}

std::unique_ptr<KVExportObject> KVExportObjectFactory::CreateExporter(const std::string&, KVDocument&,
                                                                      const std::string&, KVFileStream&) {
    return nullptr;
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kExportObjectFactorySeam("Common.KVExportObjectFactory",
                                                 &KVExportObjectFactory::IsFilled);

}  // namespace
