/*
 * Prepares an output and hands it to the exporter for a document type. Both public creation
 * methods rewind and empty their target, wrap it in a new KVOStream and pass that to the virtual
 * CreateExporter, which is the point a derived factory overrides together with HasExporter. The
 * base versions know no type.
 */
#include "Common/Document/KVExportObjectFactory.h"

#include "Common/Core/KVSeams.h"
#include "Common/Document/KVExportObject.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"

bool KVExportObjectFactory::HasExporter(const std::string&) const {
    return false;
}

std::unique_ptr<KVExportObject> KVExportObjectFactory::CreateExporter(const std::string&, KVDocument&,
                                                                      const std::string&,
                                                                      std::unique_ptr<KVOStream>) {
    // The stream came in by value, so it is destroyed here although no exporter takes it.
    return nullptr;
}

std::unique_ptr<KVExportObject> KVExportObjectFactory::CreateExportObject(const std::string& typeIdentifier,
                                                                          KVDocument& document,
                                                                          const std::string& name,
                                                                          KVFileStream& file) {
    // Emptying comes before the exporter is asked for, so a null answer still leaves the file
    // empty. Ask HasExporter first when the old content matters.
    file.SetPosition(0);
    file.SetLength(0);
    return CreateExporter(typeIdentifier, document, name, std::make_unique<KVOStream>(file));
}

std::unique_ptr<KVExportObject> KVExportObjectFactory::CreateMemoryExportObject(
    const std::string& typeIdentifier, KVDocument& document, const std::string& name, KVMemObject& block) {
    block.SetPosition(0);
    block.SetLength(0);
    // The stream is built on a reference to the block, so the block must outlive the exporter that
    // owns the stream.
    return CreateExporter(typeIdentifier, document, name, std::make_unique<KVOStream>(block));
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kExportObjectFactorySeam("Common.KVExportObjectFactory",
                                                 &KVExportObjectFactory::IsFilled);

}  // namespace
