#pragma once
// KVSaveAsFormatImp: one export or save-as format (extension, description, writer).

#include <string>

class KVDocument;
class KVFileSpec;

// Implemented by the exporters. A format without an extension or a description is never asked
// to save (KVSaveAsFormat::Save skips it).
class KVSaveAsFormatImp {
public:
    KVSaveAsFormatImp() = default;
    KVSaveAsFormatImp(const KVSaveAsFormatImp&) = delete;
    KVSaveAsFormatImp& operator=(const KVSaveAsFormatImp&) = delete;
    virtual ~KVSaveAsFormatImp() = default;

    // The file extension without the dot, UTF-8 (for example "txt").
    virtual std::string GetExtension() const = 0;
    // The localized name shown in the save panel, UTF-8.
    virtual std::string GetDescription() const = 0;
    // Writes the document to the target; the flag comes unchanged from KVSaveAsFormat::Save.
    // Failures are the format's own (usually a KVException).
    virtual void Save(KVDocument& document, const KVFileSpec& target, bool flag) = 0;
};
