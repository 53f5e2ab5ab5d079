#pragma once
// KVNullSaveAsFormat: the format that writes nothing.

#include "Common/Document/KVSaveAsFormatImp.h"

// No extension, no description; Save does nothing. Documents without formats of their own
// answer it.
class KVNullSaveAsFormat : public KVSaveAsFormatImp {
public:
    std::string GetExtension() const override { return {}; }
    std::string GetDescription() const override { return {}; }
    void Save(KVDocument&, const KVFileSpec&, bool) override {}
};
