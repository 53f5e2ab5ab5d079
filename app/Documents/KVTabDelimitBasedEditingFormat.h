#pragma once
// KVTabDelimitBasedEditingFormat: the save-as format that writes a script as tab-delimited text.

#include "Common/Document/KVSaveAsFormatImp.h"

// Extension "txt", the description of string resource 61618; the text itself comes from the
// export-object factory's exporter of "com.korvel.tabdelimited.txt".
class KVTabDelimitBasedEditingFormat : public KVSaveAsFormatImp {
public:
    static constexpr const char* kExtension = "txt";
    static constexpr int kDescriptionResource = 61618;
    static constexpr int kFileKind = 21;

    std::string GetExtension() const override;
    std::string GetDescription() const override;
    // Creates the target file (kind 21) in its folder and runs the exporter over a write stream on
    // it. Without an exporter of the type nothing is created and a KVException says so, rather
    // than an empty file standing for a finished export.
    void Save(KVDocument& document, const KVFileSpec& target, bool flag) override;
};
