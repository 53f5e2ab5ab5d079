#pragma once
// KVExportFormat: the save-as formats that write a document through an exporter of the factory.

#include <string>

#include "Common/Core/KVException.h"
#include "Common/Document/KVSaveAsFormatImp.h"

// A format knows its extension, its description (a numeric string resource), the file kind of
// the file it makes and the type identifier of its exporter. Save writes the document into a new
// file beside the target that replaces the target only once the export has finished: a cancelled
// or failed export leaves an existing file (and its mode) as it was. The user is told of a cancel
// or a failure, and Save then throws (KVExportCancelledException for a cancel), so the caller
// never takes either for a save.
class KVExportFormat : public KVSaveAsFormatImp {
public:
    KVExportFormat(std::string extension, int descriptionResource, int fileKind, std::string typeIdentifier);

    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override;
    void Save(KVDocument& document, const KVFileSpec& target, bool flag) override;

    int GetDescriptionResource() const { return mDescriptionResource; }
    int GetFileKind() const { return mFileKind; }
    const std::string& GetTypeIdentifier() const { return mTypeIdentifier; }

    // Writes the document in the type into the target as Save does, without telling the user.
    static void WriteFile(KVDocument& document, const std::string& typeIdentifier, const KVFileSpec& target);

private:
    std::string mExtension;
    int mDescriptionResource;
    int mFileKind;
    std::string mTypeIdentifier;
};

// An export the user cancelled from its progress dialog.
class KVExportCancelledException : public KVException {
public:
    KVExportCancelledException() : KVException("The export was cancelled", 0) {}
};

// The formats of this subsystem.
class KVTextOnlyFormat : public KVExportFormat {
public:
    KVTextOnlyFormat() : KVExportFormat("txt", 223, 21, "public.plain-text") {}
};
class KVTextOnlyWithLayoutFormat : public KVExportFormat {
public:
    KVTextOnlyWithLayoutFormat() : KVExportFormat("txt", 224, 21, "com.korvel.layout.text") {}
};
class KVHTMLDocumentFormat : public KVExportFormat {
public:
    KVHTMLDocumentFormat() : KVExportFormat("html", 225, 21, "public.html") {}
};
class KVRichTextFormat : public KVExportFormat {
public:
    KVRichTextFormat() : KVExportFormat("rtf", 226, 20, "public.rtf") {}
};
class KVAvidScriptBasedEditingFormat : public KVExportFormat {
public:
    KVAvidScriptBasedEditingFormat() : KVExportFormat("txt", 230, 21, "com.korvel.asbe.txt") {}
};
class KVFileConverterFormat : public KVExportFormat {
public:
    KVFileConverterFormat() : KVExportFormat("fcf", 231, 19, "com.korvel.fcf") {}
};
class KVSchedExportFormat : public KVExportFormat {
public:
    KVSchedExportFormat() : KVExportFormat("sex", 234, 24, "com.korvel.scheduling.sex") {}
};
class KVTabDelimitBasedEditingFormat : public KVExportFormat {
public:
    KVTabDelimitBasedEditingFormat() : KVExportFormat("txt", 61618, 21, "com.korvel.tabdelimited.txt") {}
};
