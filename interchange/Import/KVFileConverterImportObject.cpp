/*
 * Reads an import stream into a list of paragraphs with element types, and fills the script from
 * that list once, after the last byte. The first step looks for the converter signature and so
 * picks one of two readers for the whole stream: binary chunks, or text lines typed by their
 * indentation. Each later step carries on from the stream's own position, which is also the
 * progress reported. A failure ends the stepping and leaves the script unfilled.
 */
#include "interchange/Import/KVFileConverterImportObject.h"

#include <cctype>
#include <vector>

#include "Common/Streams/KVIStream.h"
#include "interchange/Import/KVTextDecoder.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr std::size_t kRawLineReserve = 256;

// Compares directly because std::isspace is undefined for a negative char, which a UTF-8 byte
// above 0x7F can be.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

KVFileConverterImportObject::KVFileConverterImportObject(KVSPText* text, KVIStream* stream,
                                                         const std::string& name)
    : KVImportObject(text, stream, name), mScriptText(text) {}

// Defined here, where KVTextDecoder is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
KVFileConverterImportObject::~KVFileConverterImportObject() = default;

std::int32_t KVFileConverterImportObject::GetStepCount() {
    return mTotal ? mTotal : GetStream().GetSize();
}

KVElementTypeID KVFileConverterImportObject::ElementForNumber(std::int32_t number) {
    // The index is the element number stored in the file, so the order is part of the format: 3
    // gives Character, 9 or -1 gives General.
    static constexpr KVElementTypeID kTypes[] = {
        KVElementTypes::kGeneral,    KVElementTypes::kSceneHeading,  KVElementTypes::kAction,
        KVElementTypes::kCharacter,  KVElementTypes::kParenthetical, KVElementTypes::kDialogue,
        KVElementTypes::kTransition, KVElementTypes::kCastList,      KVElementTypes::kAct,
    };
    if (number < 0 || number >= static_cast<std::int32_t>(std::size(kTypes))) return KVElementTypes::kGeneral;
    return kTypes[number];
}

KVFileConverterImportObject::Indentation KVFileConverterImportObject::ElementForIndentation(
    const std::string& line) {
    std::size_t tabs = 0;
    while (tabs < line.size() && line[tabs] == '\t') ++tabs;
    if (tabs == 1) return {KVElementTypes::kDialogue, 1};
    if (tabs == 2) return {KVElementTypes::kParenthetical, 2};
    // Only three tabs count as indentation; a fourth stays in the paragraph's text.
    if (tabs >= 3) return {KVElementTypes::kCharacter, 3};
    std::size_t spaces = 0;
    while (spaces < line.size() && line[spaces] == ' ') ++spaces;
    if (spaces > 9) return {KVElementTypes::kTransition, spaces};
    // Only ASCII letters are tested: "  INT. HOUSE" becomes a Scene Heading with 2 characters
    // removed, "  He runs" an Action.
    for (const char c : line)
        if (c >= 'a' && c <= 'z') return {KVElementTypes::kAction, spaces};
    return {KVElementTypes::kSceneHeading, spaces};
}

bool KVFileConverterImportObject::ReadInt32(std::int32_t& value) {
    unsigned char bytes[4];
    // With fewer than four bytes left, neither the stream nor the value is touched.
    if (GetStream().GetSize() - GetStream().GetPosition() < 4) return false;
    GetStream().ReadBytes(bytes, 4);
    // Widened to unsigned first, so a top byte of 0x80 or more is not shifted into a sign bit; the
    // result may then be negative.
    value = static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                      (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]});
    return true;
}

bool KVFileConverterImportObject::DoStep(std::int32_t& progress) {
    KVIStream& stream = GetStream();
    if (!mStarted) {
        mStarted = true;
        mTotal = stream.GetSize();
        const int start = stream.GetPosition();
        std::int32_t signature = 0;
        if (ReadInt32(signature) && static_cast<std::uint32_t>(signature) == kConverterSignature &&
            stream.GetSize() - stream.GetPosition() >= 16) {
            mConverterMode = true;
            stream.SetPosition(stream.GetPosition() + 16);
        } else {
            // The signature test may have consumed bytes, so the text reading goes back to the
            // start and then skips only the encoding signature the decoder found.
            stream.SetPosition(start);
            mDecoder = std::make_unique<KVTextDecoder>(stream);
            stream.SetPosition(start + mDecoder->GetSignatureLength());
        }
    }
    if (GetFailure().empty() && stream.GetPosition() < mTotal) {
        if (mConverterMode)
            ReadChunk();
        else
            ReadIndentedLine();
    }
    progress = stream.GetPosition();
    const bool more = GetFailure().empty() && progress < mTotal;
    // Also reached on an empty stream.
    if (!more) Finish();
    return more;
}

void KVFileConverterImportObject::ReadChunk() {
    KVIStream& stream = GetStream();
    std::int32_t tag = 0;
    std::int32_t length = 0;
    if (!ReadInt32(tag) || !ReadInt32(length)) {
        Fail("The converter file \"" + GetName() + "\" is damaged: it ends inside a chunk header.");
        return;
    }
    const int left = stream.GetSize() - stream.GetPosition();
    const bool text = static_cast<std::uint32_t>(tag) == kTextChunkTag;
    // Checked before any skip or allocation, so a damaged length never sizes the buffer. Text
    // needs 4 bytes for its element number: length 9 leaves 5 of text.
    if (length < 0 || length > left || (text && length < 4)) {
        Fail("The converter file \"" + GetName() + "\" is damaged: a chunk announces " +
             std::to_string(length) + " bytes where " + std::to_string(left) + " remain.");
        return;
    }
    if (!text) {
        stream.SetPosition(stream.GetPosition() + length);
        return;
    }
    std::int32_t number = 0;
    ReadInt32(number);
    std::string bytes(static_cast<std::size_t>(length - 4), '\0');
    if (!bytes.empty()) stream.ReadBytes(bytes.data(), static_cast<int>(bytes.size()));
    // The NUL cut comes first, so a carriage return just before the terminator is then last and
    // gets dropped.
    bytes = bytes.substr(0, bytes.find('\0'));
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    mParagraphs.Add(KVTextDecoding::ValidUTF8(bytes), ElementForNumber(number));
}

void KVFileConverterImportObject::ReadIndentedLine() {
    KVIStream& stream = GetStream();
    std::string raw;
    raw.reserve(kRawLineReserve);
    // A line ends at a carriage return or a line feed (a CR LF pair leaves a blank line, skipped).
    const int left = stream.GetSize() - stream.GetPosition();
    constexpr int kPiece = 1024;
    std::vector<char> piece(kPiece);
    int read = 0;
    bool ended = false;
    while (!ended && read < left) {
        const int start = stream.GetPosition();
        const int count = std::min(kPiece, left - read);
        stream.ReadBytes(piece.data(), count);
        int k = 0;
        while (k < count && piece[k] != '\r' && piece[k] != '\n') ++k;
        raw.append(piece.data(), static_cast<std::size_t>(k));
        if (k < count) {
            ended = true;
            // Goes back to just past the line end, since the piece usually reaches into later
            // lines: start 100 and k 30 give 131.
            stream.SetPosition(start + k + 1);
            read += k + 1;
        } else {
            read += count;
        }
    }
    // The flag tells the decoder whether these are the stream's last bytes.
    const std::string line = mDecoder->Decode(raw, stream.GetPosition() == stream.GetSize());
    bool blank = true;
    for (const char c : line) blank = blank && IsCSpace(c);
    if (blank) return;
    const Indentation indentation = ElementForIndentation(line);
    mParagraphs.Add(line.substr(indentation.removed), indentation.type);
}

void KVFileConverterImportObject::Finish() {
    // mFilled keeps a further step after the end from filling the script twice.
    if (mFilled || !GetFailure().empty() || IsCancelled() || !mScriptText) return;
    mFilled = true;
    mParagraphs.FillScript(*mScriptText);
}
