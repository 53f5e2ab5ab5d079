#pragma once
// KVExportObjectFactory: the exporters by document type identifier.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"

class KVDocument;
class KVExportObject;
class KVFileStream;
class KVMemObject;
class KVOStream;

// The import and export subsystem installs the factory that knows its exporters; until then the
// base answers none for every type. Main thread only.
class KVExportObjectFactory : public KVAbstractSingleton<KVExportObjectFactory> {
public:
    KVExportObjectFactory() = default;
    KVExportObjectFactory(const KVExportObjectFactory&) = delete;
    KVExportObjectFactory& operator=(const KVExportObjectFactory&) = delete;
    ~KVExportObjectFactory() override = default;

    // The factory used when none is installed.
    static std::unique_ptr<KVExportObjectFactory> Create() {
        return std::make_unique<KVExportObjectFactory>();
    }

    // Whether the factory has an exporter of the type for the document.
    virtual bool HasExporter(const std::string& typeIdentifier) const;
    // An exporter of the type writing the document into the stream (which it takes over); `name`
    // is the output's name. Null when the factory has none of the type for the document.
    virtual std::unique_ptr<KVExportObject> CreateExporter(const std::string& typeIdentifier,
                                                           KVDocument& document, const std::string& name,
                                                           std::unique_ptr<KVOStream> stream);

    // The exporter over a file stream, which is rewound and emptied first.
    std::unique_ptr<KVExportObject> CreateExportObject(const std::string& typeIdentifier,
                                                       KVDocument& document, const std::string& name,
                                                       KVFileStream& file);
    // The exporter writing into the memory block from its start.
    std::unique_ptr<KVExportObject> CreateMemoryExportObject(const std::string& typeIdentifier,
                                                             KVDocument& document, const std::string& name,
                                                             KVMemObject& block);
};
