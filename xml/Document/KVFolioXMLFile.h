#pragma once
// KVFolioXMLFile: a text document's native file: opening, reading and writing it.

#include <string>

#include "Common/Notify/KVNotificationNames.h"
#include "xml/Document/KVXMLDocument.h"

class KVFile;
class KVFileSpec;
class KVFolioDocument;

// The native-file operations of a text document (screenplay or rich text). They live beside the
// format, above the document classes, which know nothing of XML. Main thread only.
class KVFolioXMLFile {
public:
    // The alert shown before a file of a newer format version loads.
    static constexpr const char* kNewerVersionMessage =
        "You are opening a file created in a newer version of Korvel. Your current version of "
        "Korvel may lose some data created in the newer version.\n\nTo avoid this message in the "
        "future, you should update Korvel.";
    // Posted around every read of a native file, with the document read as the sender.
    static constexpr const char* kBeingOpenedNotification = KVNotificationNames::kDocumentBeingOpened;
    static constexpr const char* kFinishedOpeningNotification = KVNotificationNames::kDocumentFinishedOpening;

    // Opens the file as a native document and reads it into the document; false when the file is
    // no native document (the document is then as it was).
    static bool OpenXMLFile(KVFolioDocument& document, const KVFile& file);
    // Reads a parsed file into the document: its own content made first (without notices), then
    // "document is being opened", the newer-version alert, the older-format colour conversion, the
    // content, "document has finished opening"; a file of
    // an older version leaves the document modified. A read that throws still posts the second
    // notification and leaves the colour conversion off.
    static void ReadXMLDocument(KVFolioDocument& document, KVXMLDocument& xml);
    // Writes the document to the file in the native format through the safe save and, as `state`
    // says, marks it unmodified; throws when the save fails (the document stays modified, an
    // existing file whole).
    static void WriteXMLFile(KVFolioDocument& document, const KVFileSpec& target,
                             KVXMLDocument::SavedState state = KVXMLDocument::SavedState::kMarkUnmodified);
    // The same with only the content written during the call: the flush and the rename finish on
    // the save thread (KVXMLDocument::SaveToFileLater); the modified state is left as it is.
    static std::shared_ptr<KVPendingSave> WriteXMLFileLater(KVFolioDocument& document,
                                                            const KVFileSpec& target,
                                                            KVPendingSave::Finished finished = {});
    // The native text of the document; throws when it cannot be made (never a partial text).
    static std::string GetXMLString(KVFolioDocument& document);
    // The Save As flow with only the native format and the window title, without its extension,
    // followed by " " and the local time as "%Y%m%d%H%M%S". The copy leaves the document's
    // modified state alone.
    static bool SaveDatedCopy(KVFolioDocument& document);
    // The title cut before its last "." (whole without one), " " and the local time.
    static std::string DatedCopyName(const std::string& windowTitle, const std::string& localTime);
};
