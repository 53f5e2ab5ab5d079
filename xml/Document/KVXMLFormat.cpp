/*
 * Hands a text document to the native file writer and supplies the text that names the format.
 */
#include "xml/Document/KVXMLFormat.h"

#include "Common/Core/KVException.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Strings/KVStringResource.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "xml/Document/KVFolioXMLFile.h"

std::string KVXMLFormat::GetDescription() const {
    return KVStringResource(kDescriptionResource).GetString();
}

void KVXMLFormat::Save(KVDocument& document, const KVFileSpec& target, bool saveCopy) {
    // The cast comes before any writing, so a refused document leaves the target untouched.
    auto* folio = dynamic_cast<KVFolioDocument*>(&document);
    if (!folio) throw KVException("Only a text document is saved as a native file", 0);
    KVFolioXMLFile::WriteXMLFile(*folio, target,
                                 saveCopy ? KVXMLDocument::SavedState::kKeepModifiedState
                                          : KVXMLDocument::SavedState::kMarkUnmodified);
    // Reached only when the write did not throw, so a failed save keeps the old title.
    if (!saveCopy) document.SetWindowTitle(target.GetFileName());
}
