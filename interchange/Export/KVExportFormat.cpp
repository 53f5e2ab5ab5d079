/*
 * Exports a document to disk and tells the user when that fails. Save hands the work to WriteFile,
 * which has KVSafeSave supply a temporary file, wraps it in a stream and lets the exporter made by
 * the factory fill it. Errors and cancels both travel as exceptions out of the KVSafeSave callback
 * up to Save, which shows an alert and throws them on.
 */
#include "interchange/Export/KVExportFormat.h"

#include <memory>

#include "Common/Document/KVDocument.h"
#include "Common/Document/KVExportObject.h"
#include "Common/Document/KVExportObjectFactory.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/UI/KVDialogUtils.h"

KVExportFormat::KVExportFormat(std::string extension, int descriptionResource, int fileKind,
                               std::string typeIdentifier)
    : mExtension(std::move(extension)),
      mDescriptionResource(descriptionResource),
      mFileKind(fileKind),
      mTypeIdentifier(std::move(typeIdentifier)) {}

std::string KVExportFormat::GetDescription() const {
    return KVStringResource(mDescriptionResource).GetString();
}

void KVExportFormat::WriteFile(KVDocument& document, const std::string& typeIdentifier,
                               const KVFileSpec& target) {
    KVExportObjectFactory& factory = KVExportObjectFactory::GetInstance();
    // An unknown type is refused here, before KVSafeSave is asked for a temporary file.
    if (!factory.HasExporter(typeIdentifier)) throw KVException("No exporter writes " + typeIdentifier, 0);
    KVSafeSave::Write(target, [&](KVFile& temporary) {
        KVFileStream file(temporary, KVFileStream::kWrite);
        {
            // The enclosing block deletes the exporter before the flush below, so the exporter is
            // done with the stream by then.
            std::unique_ptr<KVExportObject> exporter =
                factory.CreateExportObject(typeIdentifier, document, target.GetFileName(), file);
            // HasExporter was asked about the type alone; the factory can still give null for this
            // particular document.
            if (!exporter)
                throw KVException("No exporter writes " + typeIdentifier + " for this document", 0);
            if (exporter->Export() == KVExportObject::Result::kCancelled) throw KVExportCancelledException();
        }
        // Written through before the new file replaces the old one.
        file.Flush();
    });
}

void KVExportFormat::Save(KVDocument& document, const KVFileSpec& target, bool) {
    const std::string name = target.GetFileName();
    try {
        WriteFile(document, mTypeIdentifier, target);
    } catch (const KVAssert&) {
        // Passed on without an alert, unlike the two cases below.
        throw;
    } catch (const KVExportCancelledException&) {
        // This handler stands before the one for std::exception so that a cancel is told as
        // information, not as a warning.
        KVDialogUtils::Alert("The export to \"" + name + "\" was cancelled.",
                             "No file was written; a file of that name was left as it was.",
                             KVDialogUtils::kAlertKindInformation, KVDialogType::GetConstant(0));
        throw;
    } catch (const std::exception& error) {
        KVDialogUtils::Alert("The document could not be exported to \"" + name + "\".",
                             std::string(error.what()) + ". A file of that name was left as it was.",
                             KVDialogUtils::kAlertKindWarning, KVDialogType::GetConstant(0));
        throw;
    }
}
