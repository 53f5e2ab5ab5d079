/*
 * Parses an RTF stream in steps into paragraphs of formatted runs and calls FillTarget once when
 * the input is used up. Text moves through three stages: raw bytes in the current code page gather
 * in mBytes, DecodeBytes turns them into UTF-8 in mPending, and FlushRun attaches that to the last
 * paragraph with the formatting in mState. Anything that changes the state or the code page must
 * therefore empty the earlier stages first, or text already read would take the new setting.
 * Braces save and restore the state and the destination, which decides whether bytes are document
 * text, table names or skipped.
 */
#include "interchange/Import/KVRTFImportObject.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_map>

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontTable.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Strings/KVByteScan.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElementNames.h"

namespace {

// The control words the reader acts on.
enum Code {
    // A word that is not in the table; Dispatch lets it pass without effect, though it still ends
    // the current run.
    kNone,
    kFontTable,
    // Turns the rest of the enclosing group into skipped input, until its closing brace restores
    // the outer destination.
    kSkipGroup,
    kStyleSheet,
    kCaps,
    kStyle,
    kParagraphDefaults,
    kPlain,
    kBold,
    kItalic,
    // Known words with no effect here, treated by Dispatch just like unknown ones.
    kIgnored,
    kUnderline,
    kWordUnderline,
    kDottedUnderline,
    kDoubleUnderline,
    kNoUnderline,
    kParagraph,
    kFont,
    kFontSize,
    kLeft,
    kRight,
    kJustified,
    kCentred,
    kLeftQuote,
    kRightQuote,
    kLeftDoubleQuote,
    kRightDoubleQuote,
    kEmDash,
    kEnDash,
    kLine,
    kTab,
    kBullet,
    kPageBreakBefore,
    kFirstIndent,
    kRightIndent,
    kLeftIndent,
    kStrike,
    kAnsi,
    kMac,
    kPC,
    kPCA,
    kAnsiCodePage,
    kUnicode,
    kFallbackLength,
};

// Keyed by views of the literals below, so that a word read is looked up without a copy.
const std::unordered_map<std::string_view, Code>& ControlWords() {
    // Built on the first call and kept for the life of the program; the views stay valid because
    // they point at string literals.
    static const std::unordered_map<std::string_view, Code> words{
        {"fonttbl", kFontTable},
        {"colortbl", kSkipGroup},
        {"footer", kSkipGroup},
        {"header", kSkipGroup},
        {"pict", kSkipGroup},
        {"field", kSkipGroup},
        {"xe", kSkipGroup},
        {"tc", kSkipGroup},
        {"info", kSkipGroup},
        {"author", kSkipGroup},
        {"object", kSkipGroup},
        // Destinations of later writers whose text is not the document's.
        {"footerl", kSkipGroup},
        {"footerr", kSkipGroup},
        {"footerf", kSkipGroup},
        {"headerl", kSkipGroup},
        {"headerr", kSkipGroup},
        {"headerf", kSkipGroup},
        {"footnote", kSkipGroup},
        {"listtable", kSkipGroup},
        {"listoverridetable", kSkipGroup},
        {"revtbl", kSkipGroup},
        {"rsidtbl", kSkipGroup},
        {"filetbl", kSkipGroup},
        {"stylesheet", kStyleSheet},
        {"caps", kCaps},
        {"s", kStyle},
        {"pard", kParagraphDefaults},
        {"plain", kPlain},
        {"b", kBold},
        {"i", kItalic},
        {"outl", kIgnored},
        {"shad", kIgnored},
        {"ul", kUnderline},
        {"ulw", kWordUnderline},
        {"uld", kDottedUnderline},
        {"uldb", kDoubleUnderline},
        {"ulnone", kNoUnderline},
        {"par", kParagraph},
        {"f", kFont},
        {"fs", kFontSize},
        {"ql", kLeft},
        {"qr", kRight},
        {"qj", kJustified},
        {"qc", kCentred},
        {"lquote", kLeftQuote},
        {"rquote", kRightQuote},
        {"ldblquote", kLeftDoubleQuote},
        {"rdblquote", kRightDoubleQuote},
        {"emdash", kEmDash},
        {"endash", kEnDash},
        {"line", kLine},
        {"tab", kTab},
        {"bullet", kBullet},
        {"pagebb", kPageBreakBefore},
        {"fi", kFirstIndent},
        {"ri", kRightIndent},
        {"li", kLeftIndent},
        {"strike", kStrike},
        {"ansi", kAnsi},
        {"mac", kMac},
        {"pc", kPC},
        {"pca", kPCA},
        {"ansicpg", kAnsiCodePage},
        {"u", kUnicode},
        {"uc", kFallbackLength},
    };
    return words;
}

// The number under which \mac is stored; ConverterFor opens it by the name "macintosh" and not by
// a name built from the number.
constexpr int kMacCodePage = 10000;
// Upper limits for sizes and indents, both in points, so that absurd parameters in a file cannot
// carry huge values into the state.
constexpr int kMaxPointSize = 1638;
constexpr int kMaxIndent = 20000;

bool IsHexDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that IsHexDigit has accepted; anything else would give a meaningless number.
// For example, 'e' gives 'e' - 'a' + 10 = 14.
int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// ASCII letters only, whatever the locale, so a byte above 127 ends a control word.
bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string DefaultFont() {
    return KVAppFonts::kScreenplayFamily;
}

// The alert of a file that is no RTF; the string file's text, this one without the string files.
std::string RefusalMessage() {
    const std::string text = KVStrings::Korvel::kNotAnRTFFileAlert.GetString();
    return text.empty() ? "This file is not an RTF file and cannot be imported." : text;
}

}  // namespace

// Joins the runs without separators: they differ only in formatting, and spaces are already part
// of their text.
std::string KVRTFImportObject::Paragraph::Text() const {
    std::string text;
    for (const Run& run : runs) text += run.text;
    return text;
}

// Every style number starts as Action, so \s with a number the style sheet never defined still
// selects a valid element.
KVRTFImportObject::KVRTFImportObject(KVFolioText* text, KVIStream* stream, const std::string& name)
    : KVImportObject(text, stream, name), mStyleElements(kStyleCount, KVElementTypes::kAction) {
    mState.fontName = DefaultFont();
    // There is always at least one paragraph: FlushRun and ParagraphBreak use mParagraphs.back()
    // without a test.
    mParagraphs.emplace_back();
    // An empty file has no opening brace either (no step reads it).
    if (stream && stream->GetSize() == 0) Fail(RefusalMessage());
}

// Runs the same parser with no target text. The cast picks the KVFolioText overload, since a bare
// null pointer would fit both constructors.
KVRTFImportObject::KVRTFImportObject(std::string* plain, KVIStream* stream, const std::string& name)
    : KVRTFImportObject(static_cast<KVFolioText*>(nullptr), stream, name) {
    mPlain = plain;
}

// Entries without a converter stand for code pages that could not be opened, and have nothing to
// close.
KVRTFImportObject::~KVRTFImportObject() {
    for (auto& [page, converter] : mConverters)
        if (converter.converter) ucnv_close(converter.converter);
}

// One more than the number of bytes: DoStep reports bytes consumed while parsing and reaches the
// full count only after Finish has run.
std::int32_t KVRTFImportObject::GetStepCount() {
    return GetStream().GetSize() + 1;
}

// Compares without regard to case, against fixed names and the localized ones. An empty name gives
// kInvalid, which EndTableEntry takes as "leave the entry alone"; an unknown name gives General.
// "Slug", for instance, becomes "SLUG" and so a scene heading.
KVElementTypeID KVRTFImportObject::ElementForStyleName(const std::string& name) {
    using namespace KVElementTypes;
    if (name.empty()) return kInvalid;
    KVString upperString(name);
    upperString.ToUpper();
    const std::string upper = upperString.StdString();
    // The style name the export gives the element, in upper case ("" when it has none).
    auto styleOf = [](KVElementTypeID type) {
        // An element without a style name yields an empty string, which can match nothing because
        // empty names have already returned above.
        KVString text(KVElementNames::LocalizedStyleName(type).value_or(std::string()));
        text.ToUpper();
        return text.StdString();
    };
    if (upper == "NORMAL" || upper == "ACTION" || upper == styleOf(kAction)) return kAction;
    if (upper == "DIALOG" || upper == styleOf(kDialogue)) return kDialogue;
    if (upper == "PAREN" || upper == styleOf(kParenthetical)) return kParenthetical;
    if (upper == "TRANS" || upper == styleOf(kTransition)) return kTransition;
    if (upper == "SCENE" || upper == "SLUG" || upper == styleOf(kSceneHeading)) return kSceneHeading;
    if (upper == "CHARACTER" || upper == styleOf(kCharacter)) return kCharacter;
    return kGeneral;
}

// Reads an optional minus and the digits after it; an empty parameter or a lone minus gives 0.
// Values too large are held at the limit: "99999999999" gives INT_MAX, and with a minus -INT_MAX.
int KVRTFImportObject::ToInt(std::string_view parameter) {
    long long value = 0;
    bool negative = false;
    std::size_t i = 0;
    if (i < parameter.size() && parameter[i] == '-') {
        negative = true;
        ++i;
    }
    for (; i < parameter.size() && parameter[i] >= '0' && parameter[i] <= '9'; ++i) {
        value = value * 10 + (parameter[i] - '0');
        // Checked after each digit, so the long long never holds more than ten times INT_MAX plus
        // nine and cannot overflow.
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

// Serves pushed-back bytes first, the latest one first, then the buffer, which is refilled with at
// most 4096 bytes. The stream's position thus runs ahead of the parser, and the end of the input
// is reached only when all three are exhausted.
bool KVRTFImportObject::ReadByteSlowly(unsigned char& byte) {
    if (!mPushedBack.empty()) {
        byte = mPushedBack.back();
        mPushedBack.pop_back();
        return true;
    }
    if (mBufferPosition >= mBuffer.size()) {
        KVIStream& stream = GetStream();
        const int remaining = stream.GetSize() - stream.GetPosition();
        if (remaining <= 0) return false;
        mBuffer.resize(static_cast<std::size_t>(std::min(remaining, 4096)));
        stream.ReadBytes(mBuffer.data(), static_cast<int>(mBuffer.size()));
        mBufferPosition = 0;
    }
    byte = static_cast<unsigned char>(mBuffer[mBufferPosition++]);
    // Pushed-back bytes return before this point, as they were counted when first read; counting
    // them again would push the progress past the file size.
    ++mConsumed;
    return true;
}

// Refuses input whose first byte is not an opening brace. The brace is pushed back so that
// ParseBytes meets it and opens the outermost group.
void KVRTFImportObject::Start() {
    mStarted = true;
    unsigned char first = 0;
    if (!ReadByte(first) || first != '{') {
        Fail(RefusalMessage());
        return;
    }
    PushBack(first);
}

// Parses one slice of the input and returns whether more is left. The slice may end inside a run
// of text or a group, as all parser state lives in members.
bool KVRTFImportObject::DoStep(std::int32_t& progress) {
    if (!mStarted) {
        Start();
        if (!GetFailure().empty()) return false;
    }
    ParseBytes(kBytesPerStep);
    KVIStream& stream = GetStream();
    // The stream's position alone is not enough: up to a whole buffer of bytes may have been taken
    // from it and not yet parsed.
    const bool more =
        mPushedBack.size() > 0 || mBufferPosition < mBuffer.size() || stream.GetPosition() < stream.GetSize();
    progress = mConsumed;
    // mFinished keeps Finish to a single run, should a further step be asked for after the last
    // one.
    if (!more && !mFinished) {
        Finish();
        progress = GetStepCount();
    }
    return more;
}

// The count bounds the work of a step, not the exact bytes: a control word is read whole and
// counts as one, so a step never splits it.
void KVRTFImportObject::ParseBytes(int count) {
    for (int i = 0; i < count; ++i) {
        unsigned char c = 0;
        if (!ReadByte(c)) return;
        switch (c) {
            // Raw line ends only wrap the RTF source. Paragraphs come from \par, or from a
            // backslash right before the line end.
            case '\r':
            case '\n':
                break;
            case '{':
                OpenGroup();
                break;
            case '}':
                CloseGroup();
                break;
            case '\\':
                HandleControl();
                break;
            default:
                // The loop adds one itself, hence the minus one: at i = 2 a run of 5 bytes moves i
                // to 6, and the loop goes on at 7.
                i += CollectTextRun(c, count - i) - 1;
        }
    }
}

// Returns the number of bytes taken, the first included. For "Hello\par" the first byte is H, the
// scan stops at the backslash after 4 more, and the result is 5.
int KVRTFImportObject::CollectTextRun(unsigned char first, int most) {
    // Most of a document's bytes are its text: a run of them goes into the collected bytes at
    // once where nothing can stand between them (no \u fallback to skip, no surrogate half
    // waiting, no byte pushed back).
    if (mDestination != Destination::kText || mFallbackToSkip > 0 || mHighSurrogate || !mPushedBack.empty()) {
        CollectByte(first);
        return 1;
    }
    const std::size_t start = mBufferPosition;
    // The scan stays inside the buffer; a run that reaches its end is simply continued by the next
    // call, after a refill.
    const std::size_t limit =
        std::min(mBuffer.size(), start + static_cast<std::size_t>(std::max(most - 1, 0)));
    std::size_t end = start;
    while (end < limit) {
        const char c = mBuffer[end];
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n') break;
        ++end;
    }
    mBytes += static_cast<char>(first);
    mBytes.append(mBuffer.data() + start, end - start);
    mBufferPosition = end;
    const int taken = static_cast<int>(end - start);
    mConsumed += taken;
    mLastWasBreak = false;
    return taken + 1;
}

// Reads what follows a backslash: an escaped character, a line end, a hex byte, a symbol or a
// control word with its parameter. The file may end at any point of it.
void KVRTFImportObject::HandleControl() {
    unsigned char d = 0;
    if (!ReadByte(d)) return;  // a backslash at the end of the file
    if (d == '\\' || d == '{' || d == '}') {
        CollectByte(d);
        return;
    }
    if (d == '\r' || d == '\n') {
        Dispatch("par", std::string(), false);
        return;
    }
    if (d == '\'') {
        unsigned char high = 0;
        unsigned char low = 0;
        if (!ReadByte(high)) return;
        // A character that is no hex digit ends the escape without a byte and is read again, so
        // that a brace there still closes its group.
        if (!IsHexDigit(high)) {
            PushBack(high);
            return;
        }
        if (!ReadByte(low)) return;
        if (!IsHexDigit(low)) {
            PushBack(low);
            return;
        }
        CollectByte(static_cast<unsigned char>(HexValue(high) * 16 + HexValue(low)));
        return;
    }
    if (!IsLetter(d)) {
        // A control symbol: \* marks a destination to skip when it is not known; \~ is a
        // non-breaking space, \_ a non-breaking hyphen; the others are ignored.
        if (d == '*') {
            FlushRun();
            // Dispatch acts on no word while the destination is kSkip, so the group yields nothing
            // until CloseGroup restores the outer destination.
            mDestination = Destination::kSkip;
        } else if (d == '~') {
            CollectCodePoint(0xA0);
        } else if (d == '_') {
            CollectCodePoint(0x2011);
        } else if (d == ' ' || d == '-' || d == ':' || d == '|') {
            // nothing
        }
        return;
    }
    // The word and its parameter, cut at their longest, are read into buffers of their own.
    char word[kMaxWordLength];
    std::size_t wordLength = 0;
    word[wordLength++] = static_cast<char>(d);
    unsigned char c = 0;
    bool have = false;
    // Letters beyond the limit are still consumed, or the rest of an overlong word would turn up
    // as document text.
    while ((have = ReadByte(c)) && IsLetter(c))
        if (wordLength < kMaxWordLength) word[wordLength++] = static_cast<char>(c);
    char parameter[kMaxParameterLength];
    std::size_t parameterLength = 0;
    bool hasParameter = false;
    if (have && (c == '-' || (c >= '0' && c <= '9'))) {
        hasParameter = true;
        do {
            if (parameterLength < kMaxParameterLength) parameter[parameterLength++] = static_cast<char>(c);
        } while ((have = ReadByte(c)) && c >= '0' && c <= '9');
    }
    // One space after a control word belongs to it and is swallowed. Any other character is input
    // of its own: in "\par\b" the second backslash must be read again to start the next word.
    if (have && c != ' ') PushBack(c);
    Dispatch(std::string_view(word, wordLength), std::string_view(parameter, parameterLength), hasParameter);
}

// Text before the brace is flushed under the outer state, ahead of any change made inside the
// group.
void KVRTFImportObject::OpenGroup() {
    FlushRun();
    mFallbackToSkip = 0;
    if (mGroups.size() < kMaxSavedGroups && mDeepDestinations.empty())
        mGroups.push_back({mState, mDestination});
    else
        // Deeper groups keep their parent's state; only their destination is remembered.
        mDeepDestinations.push_back(mDestination);
    // An entry of a font table or style sheet usually has its own group, so each group starts with
    // number 0 and an empty name.
    if (mDestination == Destination::kFontTable || mDestination == Destination::kStyleSheet) {
        mCurrentNumber = 0;
        mName.clear();
    }
}

// The order matters: the run is flushed while the inner state still holds, and the table entry is
// filed while the destination still names its table. The code page is not part of the saved state
// and so outlives the group.
void KVRTFImportObject::CloseGroup() {
    FlushRun();
    EndTableEntry();
    mFallbackToSkip = 0;
    // The deeper groups were opened last and must be closed first, before a saved state is taken
    // back.
    if (!mDeepDestinations.empty()) {
        mDestination = mDeepDestinations.back();
        mDeepDestinations.pop_back();
        return;
    }
    // A closing brace without an opening one is ignored.
    if (mGroups.empty()) return;
    mState = mGroups.back().state;
    mDestination = mGroups.back().destination;
    mGroups.pop_back();
}

// Files the collected name under the current number. It is reached from the semicolon and from the
// closing brace; the name is cleared at the end, so the second of the two finds nothing to do.
void KVRTFImportObject::EndTableEntry() {
    if (mName.empty()) return;
    if (mDestination == Destination::kFontTable) {
        // emplace keeps the first name given for a font number; a style number defined twice takes
        // the later one.
        mFontTable.emplace(mCurrentNumber, mName);
    } else if (mDestination == Destination::kStyleSheet) {
        // Tabs are not part of a style name; trailing blanks neither.
        std::string name;
        for (char c : mName)
            if (c != '\t') name += c;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        while (!name.empty() && name.front() == ' ') name.erase(name.begin());
        const KVElementTypeID element = ElementForStyleName(name);
        if (element != KVElementTypes::kInvalid)
            mStyleElements[static_cast<std::size_t>(mCurrentNumber)] = element;
    }
    mName.clear();
}

void KVRTFImportObject::CollectByte(unsigned char byte) {
    if (mFallbackToSkip > 0) {
        --mFallbackToSkip;
        return;
    }
    switch (mDestination) {
        case Destination::kSkip:
            return;
        case Destination::kFontTable:
        case Destination::kStyleSheet:
            if (byte == ';') {
                EndTableEntry();
            } else if (mName.size() < (mDestination == Destination::kFontTable ? kFontNameLength : 256)) {
                mName += static_cast<char>(byte);
            }
            return;
        case Destination::kText:
            // A plain byte shows that the second half of a surrogate pair is not coming, so the
            // replacement character goes in ahead of it.
            DropLoneSurrogate();
            mBytes += static_cast<char>(byte);
            mLastWasBreak = false;
            return;
    }
}

// Finds or opens the ICU converter for a code page, trying several names: for 1252 "windows-1252",
// then "cp1252", then "ibm-1252". A failure is cached as well, with a null converter, so the names
// are not tried again for each run.
const KVRTFImportObject::CodePageConverter& KVRTFImportObject::ConverterFor(int codePage) {
    const auto found = mConverters.find(codePage);
    if (found != mConverters.end()) return found->second;
    UConverter* converter = nullptr;
    const std::string candidates[] = {
        codePage == kMacCodePage ? std::string("macintosh") : "windows-" + std::to_string(codePage),
        "cp" + std::to_string(codePage), "ibm-" + std::to_string(codePage)};
    for (const std::string& name : candidates) {
        UErrorCode status = U_ZERO_ERROR;
        converter = ucnv_open(name.c_str(), &status);
        if (U_SUCCESS(status) && converter) break;
        if (converter) ucnv_close(converter);
        converter = nullptr;
    }
    CodePageConverter entry{converter, false};
    if (converter) {
        // Every ASCII byte read alone as that character: ASCII text needs no conversion.
        char ascii[128];
        for (int b = 0; b < 128; ++b) ascii[b] = static_cast<char>(b);
        UChar units[256];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucnv_toUChars(converter, units, 256, ascii, 128, &status);
        entry.keepsASCII = U_SUCCESS(status) && length == 128;
        for (int b = 0; entry.keepsASCII && b < 128; ++b) entry.keepsASCII = units[b] == b;
        ucnv_resetToUnicode(converter);
    }
    return mConverters.emplace(codePage, entry).first->second;
}

// Decodes the collected bytes together, so a double-byte character written as two \' escapes stays
// whole. It must run before anything is appended straight to mPending, or the text would change
// order.
void KVRTFImportObject::DecodeBytes() {
    if (mBytes.empty()) return;
    const CodePageConverter* entry = &ConverterFor(mCodePage);
    // A code page that cannot be opened is read as Windows-1252.
    if (!entry->converter) entry = &ConverterFor(1252);
    UConverter* converter = entry->converter;
    // ASCII reads as itself in the code pages that keep it, and in Latin-1 without a converter.
    if ((entry->keepsASCII || !converter) && KVByteScan::IsASCII(mBytes)) {
        mPending += mBytes;
        mBytes.clear();
        return;
    }
    // Two units per byte leave room for bytes that decode to surrogate pairs, and always enough
    // for the Latin-1 reading below, which takes one.
    std::u16string units(mBytes.size() * 2 + 4, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    if (converter) {
        ucnv_resetToUnicode(converter);
        length = ucnv_toUChars(converter, units.data(), static_cast<int32_t>(units.size()), mBytes.data(),
                               static_cast<int32_t>(mBytes.size()), &status);
    }
    if (!converter || U_FAILURE(status)) {
        // Without a converter the bytes read as Latin-1.
        length = 0;
        for (char c : mBytes) units[static_cast<std::size_t>(length++)] = static_cast<unsigned char>(c);
    }
    units.resize(static_cast<std::size_t>(length));
    mPending += KVString::FromUTF16(units).StdString();
    mBytes.clear();
}

void KVRTFImportObject::DropLoneSurrogate() {
    if (!mHighSurrogate) return;
    // Cleared before the replacement goes in, so that the same half is never reported twice.
    mHighSurrogate = 0;
    CollectCodePoint(0xFFFD);
}

// Adds one character as UTF-8, independent of the code page. Zero, surrogates and values above
// U+10FFFF become U+FFFD, which keeps mPending valid UTF-8.
void KVRTFImportObject::CollectCodePoint(std::uint32_t codePoint) {
    if (mDestination != Destination::kText) return;
    // Bytes read earlier must reach mPending before this character.
    DecodeBytes();
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint == 0)
        codePoint = 0xFFFD;
    char buffer[4];
    int32_t length = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(buffer), length, 4, static_cast<UChar32>(codePoint), error);
    if (!error) mPending.append(buffer, static_cast<std::size_t>(length));
    mLastWasBreak = false;
}

void KVRTFImportObject::CollectText(const std::string& utf8) {
    if (mDestination != Destination::kText) return;
    DecodeBytes();
    mPending += utf8;
    mLastWasBreak = false;
}

// Moves the pending text into the last paragraph. With no text it returns early, so formatting
// words in a row make no empty runs. The paragraph's own properties are rewritten at each flush:
// the state at its last piece of text wins.
void KVRTFImportObject::FlushRun() {
    DecodeBytes();
    if (mPending.empty()) return;
    Paragraph& paragraph = mParagraphs.back();
    paragraph.alignment = mState.alignment;
    paragraph.leftIndent = mState.leftIndent;
    paragraph.rightIndent = mState.rightIndent;
    paragraph.element = mState.element;
    // Dispatch flushes at every control word, also those that change nothing; text with equal
    // formatting is joined here, so a run ends only where its look changes.
    if (!paragraph.runs.empty()) {
        Run& last = paragraph.runs.back();
        if (last.fontName == mState.fontName && last.pointSize == mState.pointSize &&
            last.styleBits == mState.styleBits) {
            last.text += mPending;
            mPending.clear();
            return;
        }
    }
    paragraph.runs.push_back({std::move(mPending), mState.fontName, mState.pointSize, mState.styleBits});
    mPending.clear();
}

// Ends the paragraph and opens the next. Breaks with no text between them count once: "a\par\par
// b" gives two paragraphs, not three.
void KVRTFImportObject::ParagraphBreak() {
    if (mDestination != Destination::kText) return;
    FlushRun();
    if (mLastWasBreak) return;
    mLastWasBreak = true;
    Paragraph& paragraph = mParagraphs.back();
    // FlushRun sets these properties only along with text, so a paragraph without any takes them
    // here.
    if (paragraph.runs.empty()) {
        paragraph.alignment = mState.alignment;
        paragraph.leftIndent = mState.leftIndent;
        paragraph.rightIndent = mState.rightIndent;
        paragraph.element = mState.element;
    }
    mParagraphs.emplace_back();
}

// Selects a font by its number in the font table; an unknown number keeps the current font.
void KVRTFImportObject::SelectFont(int number) {
    const auto found = mFontTable.find(number);
    if (found == mFontTable.end()) return;
    std::string name = found->second;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const KVFontTable& table = KVFontTable::GetInstance();
    // A missing font is replaced only when the installed families can be listed; otherwise nothing
    // is known about it and its name is kept. "Courier" then becomes the default font on the next
    // line.
    if (table.ListsInstalledFamilies() && !table.Contains(name)) name = "Courier";
    if (name == "Courier" || name.empty()) name = DefaultFont();
    mState.fontName = name;
}

void KVRTFImportObject::SetCodePage(int codePage) {
    // Bytes already collected were written in the old code page and must be decoded with it.
    DecodeBytes();
    mCodePage = codePage;
}

// Acts on one control word. The checks run in a fixed order: fallback first, then the flush, then
// skipped groups and tables, and only in document text the switch. In a table just the word that
// gives the entry's number counts.
void KVRTFImportObject::Dispatch(std::string_view word, std::string_view parameter, bool hasParameter) {
    const std::unordered_map<std::string_view, Code>& words = ControlWords();
    const auto found = words.find(word);
    const Code code = found == words.end() ? kNone : found->second;
    if (mFallbackToSkip > 0 && code != kUnicode) {
        // A control word standing in for the character of a \u.
        --mFallbackToSkip;
        return;
    }
    FlushRun();
    // A toggle without a parameter switches on: \b and \b1 set bold, \b0 clears it.
    const bool on = !hasParameter || parameter.empty() || parameter[0] != '0';
    const int number = hasParameter ? ToInt(parameter) : 0;
    auto setBits = [&](int bits) {
        if (on)
            mState.styleBits |= bits;
        else
            mState.styleBits &= ~bits;
    };
    // RTF gives indents in twentieths of a point: \li720 becomes 36 points.
    auto points = [&] { return std::clamp(number / 20, -kMaxIndent, kMaxIndent); };
    if (mDestination == Destination::kSkip) return;
    if (mDestination == Destination::kFontTable || mDestination == Destination::kStyleSheet) {
        if ((mDestination == Destination::kFontTable && code == kFont) ||
            (mDestination == Destination::kStyleSheet && code == kStyle))
            mCurrentNumber = std::clamp(number, 0, kStyleCount - 1);
        return;
    }
    switch (code) {
        case kFontTable:
            mDestination = Destination::kFontTable;
            break;
        case kStyleSheet:
            mDestination = Destination::kStyleSheet;
            break;
        case kSkipGroup:
            mDestination = Destination::kSkip;
            break;
        case kCaps:
            setBits(kAllCapsBit);
            break;
        case kStyle:
            // Only styles defined before this point count, as the element is copied into the state
            // now.
            mState.element = mStyleElements[static_cast<std::size_t>(std::clamp(number, 0, kStyleCount - 1))];
            break;
        case kParagraphDefaults:
            mState.firstIndent = mState.rightIndent = mState.leftIndent = -1;
            mState.styleBits = 0;
            break;
        case kPlain:
            mState.fontName = DefaultFont();
            mState.pointSize = 12;
            mState.styleBits = 0;
            mState.alignment = 0;
            mState.element = KVElementTypes::kGeneral;
            mState.firstIndent = mState.rightIndent = mState.leftIndent = -1;
            break;
        case kBold:
            setBits(0x1);
            break;
        case kItalic:
            setBits(0x2);
            break;
        case kStrike:
            setBits(0x800);
            break;
        case kUnderline:
            setBits(0x4);
            break;
        case kWordUnderline:
            mState.styleBits |= 0x104;
            break;
        case kDottedUnderline:
            mState.styleBits |= 0x204;
            break;
        case kDoubleUnderline:
            mState.styleBits |= 0x84;
            break;
        case kNoUnderline:
            mState.styleBits &= ~(0x4 | 0x80 | 0x100 | 0x200);
            break;
        case kParagraph:
            ParagraphBreak();
            break;
        case kFont:
            SelectFont(number);
            break;
        case kFontSize:
            // The parameter is in half points: \fs24 gives 12. Zero, negative and missing sizes
            // fall back to 12, and large ones stop at kMaxPointSize.
            mState.pointSize = number / 2 > 0 ? std::min(number / 2, kMaxPointSize) : 12;
            break;
        case kLeft:
            mState.alignment = 0;
            break;
        case kCentred:
            mState.alignment = 1;
            break;
        case kRight:
            mState.alignment = 2;
            break;
        case kJustified:
            mState.alignment = 3;
            break;
        case kLeftQuote:
            CollectCodePoint(0x2018);
            break;
        case kRightQuote:
            CollectCodePoint(0x2019);
            break;
        case kLeftDoubleQuote:
            CollectCodePoint(0x201C);
            break;
        case kRightDoubleQuote:
            CollectCodePoint(0x201D);
            break;
        case kEmDash:
            CollectCodePoint(0x2014);
            break;
        case kEnDash:
            CollectCodePoint(0x2013);
            break;
        case kBullet:
            CollectCodePoint(0x2022);
            break;
        case kLine:
            CollectText("\n");
            break;
        case kTab:
            CollectText("\t");
            break;
        case kFirstIndent:
            if (points() != 0) mState.firstIndent = points();
            break;
        case kLeftIndent:
            if (points() != 0) mState.leftIndent = points();
            break;
        case kRightIndent:
            // With a view from 0 to 468, \ri1440 is 72 points and is stored as 396. Without a
            // target text there is no width to measure from, and the indent is left alone.
            if (points() != 0 && GetTargetText()) {
                // The text object keeps the right indent as a position from the left.
                const KVGenericRect<int> view = GetTargetText()->GetViewRect();
                mState.rightIndent = view.x + view.width - points();
            }
            break;
        case kAnsi:
            SetCodePage(1252);
            break;
        case kMac:
            SetCodePage(kMacCodePage);
            break;
        case kPC:
            SetCodePage(437);
            break;
        case kPCA:
            SetCodePage(850);
            break;
        case kAnsiCodePage:
            if (number > 0) SetCodePage(number);
            break;
        case kUnicode: {
            std::int64_t value = number;
            if (value < 0) value += 0x10000;
            const auto unit = static_cast<std::uint32_t>(std::max<std::int64_t>(value, 0));
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                if (mHighSurrogate) CollectCodePoint(0xFFFD);
                // The first half waits for its partner. Fallback characters between the two are
                // dropped in CollectByte before its surrogate check, so they do not break the
                // pair.
                mHighSurrogate = unit;
            } else if (unit >= 0xDC00 && unit <= 0xDFFF && mHighSurrogate) {
                CollectCodePoint(U16_GET_SUPPLEMENTARY(mHighSurrogate, unit));
                mHighSurrogate = 0;
            } else {
                if (mHighSurrogate) CollectCodePoint(0xFFFD);
                mHighSurrogate = 0;
                CollectCodePoint(unit);
            }
            mFallbackToSkip = mState.fallbackLength;
            break;
        }
        case kFallbackLength:
            // Part of the state, so a closing brace brings back the outer group's length.
            mState.fallbackLength = std::clamp(number, 0, 16);
            break;
        case kPageBreakBefore:
        case kIgnored:
        case kNone:
            break;
    }
    // A fallback length between the two halves of a pair is no text: the pair stays whole.
    if (code != kUnicode && code != kFallbackLength) DropLoneSurrogate();
}

// Settles what is still in flight, in the order of the text: the waiting surrogate half first,
// then the last run.
void KVRTFImportObject::Finish() {
    mFinished = true;
    DropLoneSurrogate();
    // A file that ends inside a group keeps its last text.
    FlushRun();
    mPushedBack.clear();
    // A final \par has opened a paragraph that never received text, and it is removed. The first
    // paragraph always stays, so even a document without text has one.
    if (mParagraphs.size() > 1 && mParagraphs.back().runs.empty()) mParagraphs.pop_back();
    FillTarget();
}
