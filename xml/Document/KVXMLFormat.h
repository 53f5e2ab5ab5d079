#pragma once
// KVXMLFormat: the native file as a save-as format.

#include "Common/Document/KVSaveAsFormatImp.h"

// Extension "kvx"; the description is the text of string resource 61590. Saves a text document
// through the safe save (a new file beside the target replaces it only once complete).
class KVXMLFormat : public KVSaveAsFormatImp {
public:
    static constexpr const char* kExtension = "kvx";
    static constexpr int kDescriptionResource = 61590;

    std::string GetExtension() const override { return kExtension; }
    std::string GetDescription() const override;
    // Writes the document to the target and, unless `saveCopy`, makes the target's name the
    // window title. A copy leaves the document's modified state as it was. Throws KVException for
    // a document that is no text document, and whatever the save throws (the document then stays
    // modified and an existing target whole).
    void Save(KVDocument& document, const KVFileSpec& target, bool saveCopy) override;
};
