#pragma once
// KVTextExportObject: a document's text as plain text.

#include <string>
#include <string_view>

#include "interchange/Export/KVDocumentExportObject.h"

// The characters in order, UTF-8 without a byte-order mark, curly quotes straight, case styles
// applied and every line end CR LF; at most 1024 UTF-16 units a step, never cutting a character
// in two (a surrogate pair at a step's end goes whole into that step).
class KVTextExportObject : public KVDocumentExportObject {
public:
    static constexpr int kFileKind = 21;
    static constexpr int kStepLength = 1024;

    KVTextExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream, const std::string& name);

    bool DoStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;

    // Every CR without a LF after it and every LF without a CR before it becomes CR LF.
    static std::string WithCRLF(const std::string& text, bool& afterCR);
    // The same appended to the bytes.
    static void AppendWithCRLF(std::string_view text, bool& afterCR, std::string& out);

private:
    bool mAfterCR = false;
    // The text as shown, read whole at the first step and cut a step at a time.
    RangeCutter mShown{*this};
    std::string mText;
    std::string mOut;
};
