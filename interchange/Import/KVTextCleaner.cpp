#include "interchange/Import/KVTextCleaner.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "Common/Streams/KVIStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "interchange/Import/KVTextDecoder.h"

KVTextCleaner::KVTextCleaner(KVFolioText* text, KVIStream* stream, const std::string& name)
    : KVImportObject(text, stream, name) {}

KVTextCleaner::~KVTextCleaner() = default;

std::int32_t KVTextCleaner::GetStepCount() {
    return GetStream().GetSize();
}

namespace {

// Whether an ASCII character stays: white space or printing, as ICU has them.
const std::array<bool, 128>& KeptASCII() {
    static const std::array<bool, 128> kept = [] {
        std::array<bool, 128> table{};
        for (UChar32 c = 0; c < 128; ++c)
            table[static_cast<std::size_t>(c)] = u_isUWhiteSpace(c) || u_isprint(c);
        return table;
    }();
    return kept;
}

}  // namespace

void KVTextCleaner::CleanText(std::string_view text, bool& afterCR, std::string& out) {
    const std::array<bool, 128>& keptASCII = KeptASCII();
    const auto length = static_cast<int32_t>(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (int32_t i = 0; i < length;) {
        // A run of ASCII characters that stay as they are goes over at once.
        int32_t run = i;
        while (run < length && bytes[run] < 0x80 && bytes[run] != '\n' && bytes[run] != '\r' &&
               keptASCII[bytes[run]])
            ++run;
        if (run > i) {
            out.append(text.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(run - i)));
            afterCR = false;
            i = run;
            continue;
        }
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c == u'\n') {
            if (!afterCR) out += '\r';
            afterCR = false;
            continue;
        }
        afterCR = c == u'\r';
        // The decoder hands over valid UTF-8; a sequence that is not would read as U+FFFD.
        if (c < 0) {
            out += "\xEF\xBF\xBD";
            continue;
        }
        if (u_isUWhiteSpace(c) || u_isprint(c))
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
}

bool KVTextCleaner::DoStep(std::int32_t& progress) {
    KVIStream& stream = GetStream();
    const int size = stream.GetSize();
    if (!mDecoder) {
        // The character set is decided once, from the whole file.
        const int start = stream.GetPosition();
        mDecoder = std::make_unique<KVTextDecoder>(stream);
        mUTF8Signature = mDecoder->GetSignatureLength() > 0;
        stream.SetPosition(start + mDecoder->GetSignatureLength());
    }
    // The step's pieces are decoded and cleaned in UTF-8, into strings that keep their room.
    mCleaned.clear();
    for (int piece = 0; piece < kPiecesPerStep && stream.GetPosition() < size; ++piece) {
        const int count = std::min(kPieceLength, size - stream.GetPosition());
        mBytes.resize(static_cast<std::size_t>(count));
        stream.ReadBytes(mBytes.data(), count);
        mDecoder->Decode(mBytes, stream.GetPosition() == size, mDecoded);
        CleanText(mDecoded, mAfterCR, mCleaned);
    }
    if (KVFolioText* text = GetTargetText(); text && !mCleaned.empty()) {
        const int end = text->GetTextLength();
        text->SetText(KVString(mCleaned), KVRangeSpec(end, end));
    }
    progress = stream.GetPosition();
    return progress < size;
}
