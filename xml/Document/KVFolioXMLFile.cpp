#include "xml/Document/KVFolioXMLFile.h"

#include <ctime>
#include <memory>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVPlatformDocument.h"
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Graphics/KVLegacyColorScope.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Document/KVXMLDocumentFactory.h"
#include "xml/Document/KVXMLFormat.h"
#include "xml/Readers/KVXMLLeftOut.h"

namespace {

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return std::string(text, length);
}

std::unique_ptr<KVXMLDocument> CreateFor(KVFolioDocument& document) {
    std::unique_ptr<KVXMLDocument> xml = KVXMLDocumentFactory::GetInstance().CreateForDocument(&document);
    if (!xml) throw KVException("The document has no native format", 0);
    return xml;
}

}  // namespace

bool KVFolioXMLFile::OpenXMLFile(KVFolioDocument& document, const KVFile& file) {
    const std::unique_ptr<KVXMLDocument> xml = KVXMLDocumentFactory::GetInstance().OpenFile(file);
    if (!xml) return false;
    ReadXMLDocument(document, *xml);
    return true;
}

namespace {

// Reading makes changes the document does not count as edits: the text gathers no change events
// meanwhile and drops what it held, so the first drawing after an open does not mark the document
// modified. Events are as they were afterwards.
class StTextEventsOffWhileReading {
public:
    explicit StTextEventsOffWhileReading(KVFolioDocument& document)
        : mText(document.GetFolioText()), mWereEnabled(mText && mText->AreEventsEnabled()) {
        if (mText) mText->SetTextEventsEnabled(false);
    }
    ~StTextEventsOffWhileReading() {
        if (mText) mText->SetTextEventsEnabled(mWereEnabled);
    }
    StTextEventsOffWhileReading(const StTextEventsOffWhileReading&) = delete;
    StTextEventsOffWhileReading& operator=(const StTextEventsOffWhileReading&) = delete;

private:
    KVFolioText* mText;
    bool mWereEnabled;
};

// Nothing the read sets off (the notes it adds, the scenes and boards it fills) is an edit: the
// document is modified afterwards only when it was before.
class StReadingDocument {
public:
    explicit StReadingDocument(KVFolioDocument& document) : mDocument(document) { mDocument.BeginReading(); }
    ~StReadingDocument() { mDocument.EndReading(); }
    StReadingDocument(const StReadingDocument&) = delete;
    StReadingDocument& operator=(const StReadingDocument&) = delete;

private:
    KVFolioDocument& mDocument;
};

}  // namespace

void KVFolioXMLFile::ReadXMLDocument(KVFolioDocument& document, KVXMLDocument& xml) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    const StReadingDocument reading(document);
    // However many of its readers leave out values of one kind, the open says so once.
    const KVXMLLeftOut::OneOpen leftOut;
    {
        // A new document makes its own content on first use. The defaults the file replaces are
        // made before the opening, and nobody is told of them: every notice of the read comes
        // after "document is being opened", and the document's script is there to hear it.
        const KVNotificationSuppressor quiet(center);
        static_cast<void>(document.GetFolioText());
    }
    // The document is the sender, as for a read from its stream, so that its own script follows
    // the opening; observers of any sender hear it as well.
    const void* sender = static_cast<const KVDocument*>(&document);
    center.PostNotification(kBeingOpenedNotification, sender);
    const int version = xml.GetVersion();
    if (version > KVXMLDocument::GetCurrentVersion()) KVDialogUtils::Alert(kNewerVersionMessage);
    const bool older = version < KVXMLDocument::GetCurrentVersion();
    {
        // Colours of the old palette are translated while an older file is read, and only then.
        KVLegacyColorScope colors(older ? KVLegacyColorScope::Mapping::kTranslateLegacyColors
                                        : KVLegacyColorScope::Mapping::kKeepColors);
        try {
            const StTextEventsOffWhileReading events(document);
            xml.ReadInto(document);
        } catch (...) {
            center.PostNotification(kFinishedOpeningNotification, sender);
            throw;
        }
    }
    // The spelling of a window already showing the text accepts the words the file brought (its
    // characters' names, its SmartType entries).
    if (const std::shared_ptr<KVFolioTextSpellMgr> spelling = document.GetSpellMgr())
        spelling->SetDocumentWords(document.GetIgnoredWords());
    // What was read is the document's starting point, not an edit to undo.
    document.ClearAll();
    center.PostNotification(kFinishedOpeningNotification, sender);
    document.ObserveText();
    // Closing asks to save an older file in the current format; the platform document is marked
    // directly, so no "marked dirty" notification goes out.
    if (older && document.GetPlatformDocument()) document.GetPlatformDocument()->SetModified(true);
}

void KVFolioXMLFile::WriteXMLFile(KVFolioDocument& document, const KVFileSpec& target,
                                  KVXMLDocument::SavedState state) {
    CreateFor(document)->SaveToFile(target, state);
}

std::shared_ptr<KVPendingSave> KVFolioXMLFile::WriteXMLFileLater(KVFolioDocument& document,
                                                                 const KVFileSpec& target,
                                                                 KVPendingSave::Finished finished) {
    return CreateFor(document)->SaveToFileLater(target, std::move(finished));
}

std::string KVFolioXMLFile::GetXMLString(KVFolioDocument& document) {
    return CreateFor(document)->GetXMLString();
}

bool KVFolioXMLFile::SaveDatedCopy(KVFolioDocument& document) {
    const std::vector<KVSaveAsFormat> formats{KVSaveAsFormat(std::make_unique<KVXMLFormat>())};
    return document.SaveAs(formats, DatedCopyName(document.GetWindowTitle(0), LocalTimeStamp()), "", true);
}

std::string KVFolioXMLFile::DatedCopyName(const std::string& windowTitle, const std::string& localTime) {
    const std::size_t dot = windowTitle.rfind('.');
    return (dot == std::string::npos ? windowTitle : windowTitle.substr(0, dot)) + " " + localTime;
}
