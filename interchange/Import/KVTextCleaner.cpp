#include "interchange/Import/KVTextCleaner.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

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

std::u16string KVTextCleaner::CleanText(const std::u16string& text, bool& afterCR) {
    std::u16string out;
    out.reserve(text.size());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c = 0;
        U16_NEXT(text.data(), i, length, c);
        if (c == u'\n') {
            if (!afterCR) out += u'\r';
            afterCR = false;
            continue;
        }
        afterCR = c == u'\r';
        if (u_isUWhiteSpace(c) || u_isprint(c))
            out.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
    }
    return out;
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
    std::u16string cleaned;
    for (int piece = 0; piece < kPiecesPerStep && stream.GetPosition() < size; ++piece) {
        const int count = std::min(kPieceLength, size - stream.GetPosition());
        std::string bytes(static_cast<std::size_t>(count), '\0');
        stream.ReadBytes(bytes.data(), count);
        const std::string utf8 = mDecoder->Decode(bytes, stream.GetPosition() == size);
        cleaned += CleanText(KVString(utf8).ToUTF16(), mAfterCR);
    }
    if (KVFolioText* text = GetTargetText(); text && !cleaned.empty()) {
        const int end = text->GetTextLength();
        text->SetText(KVString::FromUTF16(cleaned), KVRangeSpec(end, end));
    }
    progress = stream.GetPosition();
    return progress < size;
}
