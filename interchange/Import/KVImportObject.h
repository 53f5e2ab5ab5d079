#pragma once
// KVImportObject: the base of the importers that bring an outside file into a new document's text.

#include <cstdint>
#include <string>

#include "Common/App/KVIncrementalActionTaker.h"
#include "Common/Notify/KVNotificationNames.h"

class KVFolioText;
class KVIStream;

// An importer is made by the open path for one new document, over the file's bytes in an input
// stream, and run once by RunImport, step by step under a progress dialog that offers Cancel. The
// import has succeeded exactly when the stream stands at its end afterwards (IsComplete); a
// cancelled run, or an importer that refused the file, leaves it short of its end, and the open
// path then destroys the document. An importer that refuses damaged data says why in
// GetFailure. The text and the stream are not owned and outlive the importer. Main thread only.
class KVImportObject : public KVIncrementalActionTaker {
public:
    KVImportObject(KVFolioText* text, KVIStream* stream, const std::string& name);
    ~KVImportObject() override;

    // Runs the import to its end (or to a cancel) under a progress dialog captioned with the
    // import prefix and the file name, bracketed by "document is being opened" and "document has
    // finished opening" (no sender). An exception from a step leaves through here.
    std::int32_t RunImport();
    // Whether the stream was read to its end.
    bool IsComplete() const;
    // Why the importer stopped short of the end (empty when it did not, or was cancelled).
    const std::string& GetFailure() const { return mFailure; }
    const std::string& GetName() const { return mName; }

    void OnCancel() override {}

    static constexpr const char* kBeingOpenedNotification = KVNotificationNames::kDocumentBeingOpened;
    static constexpr const char* kFinishedOpeningNotification = KVNotificationNames::kDocumentFinishedOpening;

protected:
    KVFolioText* GetTargetText() const { return mText; }
    KVIStream& GetStream() const { return *mStream; }
    // Stops the import with a message (the stream is left short of its end, so the open fails).
    void Fail(const std::string& message) { mFailure = message; }

private:
    KVFolioText* mText;
    KVIStream* mStream;
    std::string mName;
    std::string mFailure;
};
