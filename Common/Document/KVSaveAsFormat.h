#pragma once
// KVSaveAsFormat: value handle of an export format; copies share the format.

#include <memory>
#include <string>

#include "Common/Document/KVSaveAsFormatImp.h"

// A shared pointer to a KVSaveAsFormatImp. The default handle and GetNullFormat hold the shared
// do-nothing format.
class KVSaveAsFormat {
public:
    // The shared null format.
    KVSaveAsFormat();
    // Takes ownership; null gives the shared null format.
    explicit KVSaveAsFormat(KVSaveAsFormatImp* format);
    explicit KVSaveAsFormat(std::unique_ptr<KVSaveAsFormatImp> format);

    // The process-wide handle of the null format, made at start-up and kept until exit.
    static const KVSaveAsFormat& GetNullFormat();

    std::string GetExtension() const;
    std::string GetDescription() const;
    // Has the format write the document to the target, unless its extension or its description
    // is empty (then nothing happens).
    void Save(KVDocument& document, const KVFileSpec& target, bool flag) const;

    KVSaveAsFormatImp* GetImp() const { return mImp.get(); }

private:
    std::shared_ptr<KVSaveAsFormatImp> mImp;  // never null
};
