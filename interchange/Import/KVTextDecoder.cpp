#include "interchange/Import/KVTextDecoder.h"

#include <unicode/ucnv.h>

#include <algorithm>

#include <vector>
#include "Common/Streams/KVIStream.h"
#include "Common/Strings/KVByteScan.h"
#include "Common/Strings/KVStringUtils.h"

namespace {

// How much of the file's start the detector reads.
constexpr std::size_t kDetectionLength = 64 * 1024;
constexpr std::string_view kUTF8Signature = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte no sequence starts with.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Whether the continuation bytes after a lead byte are allowed (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool ContinuationFits(unsigned char lead, unsigned char second) {
    if ((second & 0xC0) != 0x80) return false;
    if (lead == 0xE0) return second >= 0xA0;
    if (lead == 0xED) return second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90;
    if (lead == 0xF4) return second <= 0x8F;
    return true;
}

// The length of the whole valid sequence at the index; 0 when invalid, -1 when cut by the end.
int ValidSequenceAt(std::string_view bytes, std::size_t index) {
    const auto lead = static_cast<unsigned char>(bytes[index]);
    const int length = SequenceLength(lead);
    if (length <= 1) return length;
    for (int k = 1; k < length; ++k) {
        if (index + static_cast<std::size_t>(k) >= bytes.size()) return -1;
        const auto next = static_cast<unsigned char>(bytes[index + static_cast<std::size_t>(k)]);
        if (k == 1 ? !ContinuationFits(lead, next) : (next & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Whether the character set converts the bytes without an error (a sequence cut at the end is
// allowed: the detection sample may end inside one).
bool ConvertsCleanly(const std::string& charset, std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset.c_str(), &status);
    if (U_FAILURE(status)) return false;
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::vector<UChar> target(bytes.size() * 2 + 16);
    const char* source = bytes.data();
    UChar* out = target.data();
    ucnv_toUnicode(converter, &out, target.data() + target.size(), &source, bytes.data() + bytes.size(),
                   nullptr, false, &status);
    ucnv_close(converter);
    return U_SUCCESS(status);
}

bool IsMultiByteUnicode(const std::string& charset) {
    return charset.rfind("UTF-16", 0) == 0 || charset.rfind("UTF-32", 0) == 0;
}

// Where a walk over the whole sequences from the start stopped, and what stopped it: the end
// (1), an invalid sequence (0) or one cut by the end (-1).
struct SequenceWalk {
    std::size_t whole = 0;
    int stop = 1;
};

SequenceWalk WalkWholeSequences(std::string_view bytes) {
    std::size_t index = 0;
    while (index < bytes.size()) {
        // ASCII, most of any text, is a sequence of its own, eight bytes of it tested at once.
        if (static_cast<unsigned char>(bytes[index]) < 0x80) {
            ++index;
            while (index + 8 <= bytes.size() &&
                   (KVByteScan::Word(bytes.data() + index) & KVByteScan::kHighs) == 0)
                index += 8;
            continue;
        }
        const int length = ValidSequenceAt(bytes, index);
        if (length <= 0) return {index, length};
        index += static_cast<std::size_t>(length);
    }
    return {index, 1};
}

}  // namespace

namespace KVTextDecoding {

std::size_t WholeSequencesLength(std::string_view bytes) {
    return WalkWholeSequences(bytes).whole;
}

bool IsValidUTF8Prefix(std::string_view bytes) {
    return WalkWholeSequences(bytes).stop != 0;
}

std::string ValidUTF8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t index = 0;
    while (index < bytes.size()) {
        // A run of ASCII goes over at once.
        std::size_t ascii = index;
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
        if (ascii > index) {
            out.append(bytes.substr(index, ascii - index));
            index = ascii;
            continue;
        }
        const int length = ValidSequenceAt(bytes, index);
        if (length > 0) {
            out.append(bytes.substr(index, static_cast<std::size_t>(length)));
            index += static_cast<std::size_t>(length);
        } else {
            out += "\xEF\xBF\xBD";
            ++index;
        }
    }
    return out;
}

}  // namespace KVTextDecoding

struct KVTextDecoder::Converter {
    UConverter* converter = nullptr;
    ~Converter() {
        if (converter) ucnv_close(converter);
    }
};

KVTextDecoder::KVTextDecoder(std::string_view wholeFile) {
    // The whole file: a sequence cut by its end is no UTF-8.
    Decide(wholeFile.substr(0, kDetectionLength),
           KVTextDecoding::WholeSequencesLength(wholeFile) == wholeFile.size());
}

KVTextDecoder::KVTextDecoder(KVIStream& stream) {
    const int start = stream.GetPosition();
    constexpr int kPiece = 64 * 1024;
    std::string sample;
    std::string piece;
    std::string carried;
    bool utf8 = true;
    while (stream.GetPosition() < stream.GetSize()) {
        const int count = std::min(kPiece, stream.GetSize() - stream.GetPosition());
        piece.assign(static_cast<std::size_t>(count), '\0');
        stream.ReadBytes(piece.data(), count);
        if (sample.size() < kDetectionLength)
            sample.append(piece.substr(0, kDetectionLength - sample.size()));
        if (!utf8) break;
        const std::string joined = carried + piece;
        const std::size_t whole = KVTextDecoding::WholeSequencesLength(joined);
        // What is left over may only be the start of a sequence the next piece ends.
        if (joined.size() - whole >= 4 || ValidSequenceAt(joined, whole) == 0 ||
            (whole < joined.size() && ValidSequenceAt(joined, whole) > 0))
            utf8 = false;
        carried = joined.substr(whole);
    }
    if (!carried.empty()) utf8 = false;
    stream.SetPosition(start);
    Decide(sample, utf8);
}

void KVTextDecoder::Decide(std::string_view sample, bool wholeFileIsUTF8) {
    if (sample.substr(0, kUTF8Signature.size()) == kUTF8Signature) {
        mSignatureLength = static_cast<int>(kUTF8Signature.size());
        mCharset = "UTF-8";
        mUTF8 = true;
        return;
    }
    if (wholeFileIsUTF8) {
        mCharset = "UTF-8";
        mUTF8 = true;
        mValidThroughout = true;
        return;
    }
    for (const std::string& name : KVStringUtils::DetectCharsets(sample)) {
        // Line ends are found byte-wise: only character sets that keep ASCII bytes as ASCII.
        if (name == "UTF-8" || IsMultiByteUnicode(name)) continue;
        if (ConvertsCleanly(name, sample)) {
            mCharset = name;
            break;
        }
    }
    if (mCharset.empty()) mCharset = ConvertsCleanly("windows-1252", sample) ? "windows-1252" : "ISO-8859-1";
    UErrorCode status = U_ZERO_ERROR;
    mConverter = std::make_unique<Converter>();
    mConverter->converter = ucnv_open(mCharset.c_str(), &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        mCharset = "ISO-8859-1";
        mConverter->converter = ucnv_open(mCharset.c_str(), &status);
    }
}

KVTextDecoder::~KVTextDecoder() = default;

void KVTextDecoder::Reset() {
    mCarried.clear();
    if (mConverter && mConverter->converter) ucnv_resetToUnicode(mConverter->converter);
}

std::string KVTextDecoder::Decode(std::string_view bytes, bool last) {
    std::string out;
    Decode(bytes, last, out);
    return out;
}

void KVTextDecoder::Decode(std::string_view bytes, bool last, std::string& out) {
    if (!mValidThroughout) {
        out = DecodeChecked(bytes, last);
        return;
    }
    // Written into the caller's string, which keeps its room from piece to piece.
    out.assign(mCarried);
    out.append(bytes);
    mCarried.clear();
    // The only sequence that can be incomplete is one the piece's end cuts.
    std::size_t lead = out.size();
    while (lead > 0 && out.size() - lead < 4 && (static_cast<unsigned char>(out[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > 0 && static_cast<unsigned char>(out[lead - 1]) >= 0xC0) --lead;
    if (lead < out.size() && ValidSequenceAt(out, lead) < 0) {
        if (last) {
            out = KVTextDecoding::ValidUTF8(out);
            return;
        }
        mCarried.assign(out, lead);
        out.resize(lead);
    }
}

std::string KVTextDecoder::DecodeChecked(std::string_view bytes, bool last) {
    if (mUTF8) {
        std::string joined = mCarried;
        joined.append(bytes);
        mCarried.clear();
        std::size_t whole = KVTextDecoding::WholeSequencesLength(joined);
        // Only a sequence cut by the end is carried; an invalid one is replaced where it stands.
        std::size_t end = joined.size();
        if (!last && whole < end && ValidSequenceAt(joined, whole) < 0 && end - whole < 4) {
            mCarried = joined.substr(whole);
            end = whole;
        }
        return KVTextDecoding::ValidUTF8(std::string_view(joined).substr(0, end));
    }
    UConverter* converter = mConverter ? mConverter->converter : nullptr;
    if (!converter) return KVTextDecoding::ValidUTF8(bytes);
    std::vector<UChar> units(bytes.size() * 2 + 16);
    const char* source = bytes.data();
    UChar* out = units.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &out, units.data() + units.size(), &source, bytes.data() + bytes.size(),
                   nullptr, last, &status);
    const auto count = static_cast<int32_t>(out - units.data());
    std::string utf8(static_cast<std::size_t>(count) * 3 + 4, '\0');
    int32_t length = 0;
    status = U_ZERO_ERROR;
    UConverter* toUTF8 = ucnv_open("UTF-8", &status);
    if (U_SUCCESS(status)) {
        length = ucnv_fromUChars(toUTF8, utf8.data(), static_cast<int32_t>(utf8.size()), units.data(), count,
                                 &status);
        ucnv_close(toUTF8);
    }
    utf8.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return utf8;
}
