#pragma once
// KVKorvelTemplateFormat: the save-as format of templates, native files marked for reuse.

#include <cstdint>
#include <functional>
#include <string>

#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Document/KVSaveAsFormatImp.h"

// A template is the native file of a document with the root's "Template" "Yes", under the
// extension "kvxt". The document is marked a template for the time of the save only: its own
// mark is back afterwards, also when the save fails. Only text documents (screenplays and rich
// texts) carry the mark; saving another document as a template throws KVException.
class KVKorvelTemplateFormat : public KVSaveAsFormatImp {
public:
    static constexpr const char* kExtension = "kvxt";
    static constexpr std::int32_t kDescriptionResource = 232;

    // What writes the native file of the document to the target.
    using NativeWrite = std::function<void(KVDocument& document, const KVFileSpec& target, bool flag)>;

    // Saves through the native save-as format (KVXMLFormat): the safe save beside the target, and
    // what a normal save does to the document's file association.
    KVKorvelTemplateFormat();
    // Writes through the native save-as format; a format that would not save (no extension or no
    // description) fails the save instead of leaving no file behind a save that seemed to work.
    explicit KVKorvelTemplateFormat(KVSaveAsFormat nativeFormat);
    explicit KVKorvelTemplateFormat(NativeWrite write);

    std::string GetExtension() const override;
    // The text of string resource 232.
    std::string GetDescription() const override;
    // Throws what the native write throws, after the document's mark is restored.
    void Save(KVDocument& document, const KVFileSpec& target, bool flag) override;

private:
    NativeWrite mWrite;
};
