#include "interchange/Export/KVTextExportObject.h"

#include <algorithm>

#include "Common/Streams/KVOStream.h"
#include "FolioText/Paged/KVMultiPageText.h"

KVTextExportObject::KVTextExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream,
                                       const std::string& name)
    : KVDocumentExportObject(text, std::move(stream), name, kFileKind) {}

std::int32_t KVTextExportObject::GetStepCount() {
    return GetTextLength();
}

std::string KVTextExportObject::WithCRLF(const std::string& text, bool& afterCR) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            if (!afterCR) out += '\r';
            out += '\n';
            afterCR = false;
            continue;
        }
        if (afterCR) out += '\n';
        afterCR = c == '\r';
        out += c;
    }
    return out;
}

bool KVTextExportObject::DoStep(std::int32_t& position) {
    const int size = GetTextLength();
    const int start = position;
    int end = std::min(start + kStepLength, size);
    // A step never ends between the two halves of a surrogate pair.
    if (end < size && end > start) {
        const char16_t last = GetText()->GetCharacterAt(end - 1);
        if (last >= 0xD800 && last <= 0xDBFF) ++end;
    }
    std::string piece = WithCRLF(TextOf({start, end}), mAfterCR);
    // A CR at the end of the text still gets its LF; a CR at a step's end gets it from the next.
    if (end >= size && mAfterCR) {
        piece += '\n';
        mAfterCR = false;
    }
    Write(piece);
    position = end;
    return end < size;
}
