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
    AppendWithCRLF(text, afterCR, out);
    return out;
}

void KVTextExportObject::AppendWithCRLF(std::string_view text, bool& afterCR, std::string& out) {
    // The spans between the line ends that need mending go in whole.
    std::size_t at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n' && !afterCR) continue;
        if (afterCR) {
            afterCR = false;
            if (c == '\n') continue;  // the pair is kept as it stands
            out.append(text.substr(at, i - at));
            out += '\n';
            at = i;
        }
        if (c == '\n') {
            out.append(text.substr(at, i - at));
            out += "\r\n";
            at = i + 1;
        } else if (c == '\r') {
            afterCR = true;
        }
    }
    out.append(text.substr(at));
}

bool KVTextExportObject::DoStep(std::int32_t& position) {
    const int size = GetTextLength();
    const int start = position;
    int end = std::min(start + kStepLength, size);
    // A step never ends between the two halves of a surrogate pair.
    if (end < size && end > start) {
        const std::optional<char16_t> shown = mShown.UnitAt(end - 1);
        const char16_t last = shown ? *shown : GetText()->GetCharacterAt(end - 1);
        if (last >= 0xD800 && last <= 0xDBFF) ++end;
    }
    mText.clear();
    mShown.CutInto({start, end}, mText);
    mOut.clear();
    AppendWithCRLF(mText, mAfterCR, mOut);
    // A CR at the end of the text still gets its LF; a CR at a step's end gets it from the next.
    if (end >= size && mAfterCR) {
        mOut += '\n';
        mAfterCR = false;
    }
    Write(mOut);
    EstimateOutput(end, size);
    position = end;
    return end < size;
}
