#pragma once
// KVAppExportObjectFactory: the exporters this program has, by document type identifier.

#include <memory>
#include <string>

#include "Common/Document/KVExportObjectFactory.h"

// Today the tab-delimited dialogue table of a screenplay ("com.korvel.tabdelimited.txt"); the
// other exporters join it as they are written. Main thread only.
class KVAppExportObjectFactory : public KVExportObjectFactory {
public:
    // Makes this the factory made on first use (and after a reset).
    static void Install();

    bool HasExporter(const std::string& typeIdentifier) const override;
    // Null for another type, and for the tab-delimited type of a document that is no screenplay.
    std::unique_ptr<KVExportObject> CreateExporter(const std::string& typeIdentifier, KVDocument& document,
                                                   const std::string& directoryName,
                                                   KVFileStream& stream) override;
};
