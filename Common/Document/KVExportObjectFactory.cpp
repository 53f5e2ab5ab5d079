#include "Common/Document/KVExportObjectFactory.h"

#include "Common/Document/KVExportObject.h"

bool KVExportObjectFactory::HasExporter(const std::string&) const {
    return false;
}

std::unique_ptr<KVExportObject> KVExportObjectFactory::CreateExporter(const std::string&, KVDocument&,
                                                                      const std::string&, KVFileStream&) {
    return nullptr;
}
