/*
 * Saves by handing the document to an exporter looked up by type name, which is given a stream
 * opened on the newly created file. The lookup comes before the file is made, so an unknown type
 * leaves the disk as it was.
 */
#include "app/Documents/KVTabDelimitBasedEditingFormat.h"

#include <memory>

#include "Common/Core/KVException.h"
#include "Common/Document/KVExportObject.h"
#include "Common/Document/KVExportObjectFactory.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Strings/KVStringResource.h"
#include "app/Documents/KVDocumentTypes.h"

std::string KVTabDelimitBasedEditingFormat::GetExtension() const {
    return kExtension;
}

std::string KVTabDelimitBasedEditingFormat::GetDescription() const {
    return KVStringResource(kDescriptionResource).GetString();
}

void KVTabDelimitBasedEditingFormat::Save(KVDocument& document, const KVFileSpec& target, bool) {
    KVExportObjectFactory& factory = KVExportObjectFactory::GetInstance();
    const std::string type = KVDocumentTypes::kTabDelimitedText;
    if (!factory.HasExporter(type)) throw KVException("No exporter writes " + type, 0);
    KVDirectory directory(target.GetDirectorySpec());
    KVFile file = directory.CreateFile(target.GetFileName(), kFileKind);
    KVFileStream stream(file, KVFileStream::kWrite);
    // Declared after the stream it was given, so it is destroyed first, while stream and file
    // still exist.
    const std::unique_ptr<KVExportObject> exporter =
        factory.CreateExporter(type, document, directory.GetName(), stream);
    if (exporter) exporter->Run();
}
