/*
 * Converts text between stored bytes and UTF-16 units, turns zero-terminated strings into
 * length-prefixed ones and back, and works out point sizes, record defaults, character counts and
 * class runs. The routines keep no state between calls and work on the caller's buffers and
 * records. A leading byte-order mark decides how stored text is read; without one, bytes go
 * through the font's single-byte encoding, unless the style brings its own conversion procedure,
 * which then goes first. Callers provide the room: apart from the copies that take a size, output
 * lengths follow from the input alone.
 */
#include "engine/format/detail/TEStyleHelpers.h"

#include "Common/Streams/KVLegacyText.h"
#include "engine/core/TEFixed.h"
#include "engine/core/TEGlobals.h"
#include "engine/core/detail/TENoOpProc.h"
#include "engine/document/TEDocument.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace TextEngine {
namespace {

bool IsByteOrderMark(char16_t unit) {
    return unit == kByteOrderMark || unit == kSwappedByteOrderMark;
}

// The single-byte conversion variant of an encoding code: 2 Mac OS Roman when bits 8 to 27 are
// all zero, 1 Windows code page 1252 when they hold 0x100, else 0 (Latin-1).
std::int16_t ConversionVariant(std::int64_t encoding) {
    // The low byte plays no part: 0x1FF gives 0x100 and so variant 1. kNoFontEncoding keeps all
    // its masked bits and falls through to 0.
    const std::int64_t bits = encoding & 0x0FFFFF00;
    if (bits == 0) return 2;
    if (bits == 0x100) return 1;
    return 0;
}

// The font's encoding code, or the code of "no usable font".
std::int64_t EncodingOf(const FontRecord* font) {
    // A negative code counts as no encoding, so it ends up as Latin-1, just as a null font does.
    if (font == nullptr || font->platformValues[0] < 0) return kNoFontEncoding;
    return font->platformValues[0];
}

}  // namespace

char16_t* CopyWideStringBounded(char16_t* destination, std::int64_t size, const char16_t* source,
                                std::int64_t count) {
    if (destination == nullptr || source == nullptr || size <= 0 || count <= 0) return destination;
    // One unit is held back for the terminator: size 5 with count 10 copies at most 4 units and
    // puts the 0 at index 4.
    const std::int64_t limit = std::min(count, size - 1);
    std::int64_t i = 0;
    for (; i < limit; ++i) {
        destination[i] = source[i];
        if (source[i] == 0) return destination;
    }
    destination[i] = 0;
    return destination;
}

std::int64_t WideStringLength(const char16_t* string) {
    return WideStringLengthOrZero(string);
}

std::int64_t WideStringLengthOrZero(const char16_t* string) {
    if (string == nullptr) return 0;
    std::int64_t length = 0;
    while (string[length] != 0) ++length;
    return length;
}

std::int64_t WideStringByteLength(const char16_t* string) {
    return WideStringLength(string) * 2;
}

std::int64_t CopyWideCharacter(const char16_t* source, char16_t* destination, std::int64_t size) {
    // Without a destination the units stay where they are: only the count is answered.
    auto copy = [&](std::int64_t i) {
        if (destination) destination[i] = source[i];
    };
    if (size < 2) {
        copy(0);
        return 1;
    }
    const std::int64_t most = size == 2 ? 2 : 3;
    std::int64_t copied = 0;
    while (copied < most) {
        copy(copied);
        ++copied;
        if (source[copied - 1] == 0) break;
    }
    return copied;
}

void MakeLengthPrefixed(char16_t* destination, const char16_t* source) {
    // Measured before the move, which overwrites the terminator when both pointers are the same.
    const std::int64_t length = WideStringLength(source);
    std::memmove(destination + 1, source, static_cast<std::size_t>(length) * sizeof(char16_t));
    // Stored last: in place, writing the count first would destroy the first character before it
    // had moved up.
    destination[0] = static_cast<char16_t>(length & 0xFF);
}

void MakeZeroTerminated(char16_t* destination, const char16_t* source) {
    // Read before the move, since in place the first character lands on the count.
    const std::int64_t length = source[0] & 0xFF;
    std::memmove(destination, source + 1, static_cast<std::size_t>(length) * sizeof(char16_t));
    destination[length] = 0;
}

void FixFontNames(FontRecord* font) {
    // The flag guards against a second conversion: once it is cleared, the name is in counted form
    // and later calls leave it alone.
    if (font->fontFlags & kFontNameTerminated) {
        NormalizeFontName(font->name);
        font->fontFlags &= ~kFontNameTerminated;
    }
    if (font->fontFlags & kFontAltNameTerminated) {
        NormalizeFontName(font->altName);
        font->fontFlags &= ~kFontAltNameTerminated;
    }
}

std::int64_t BytesToChars(const std::uint8_t* bytes, char16_t* out, std::int64_t byteCount,
                          const FontRecord* font) {
    if (bytes == nullptr || byteCount <= 0) return 0;
    // An odd count cannot be whole UTF-16 units, so it is taken as 8-bit text whatever its first
    // bytes are.
    if (byteCount % 2 == 0) {
        char16_t first;
        std::memcpy(&first, bytes, sizeof first);
        if (IsByteOrderMark(first)) {
            // The mark is copied along and counted: 6 bytes give 3 units, the first of them the
            // mark.
            if (out) std::memmove(out, bytes, static_cast<std::size_t>(byteCount));
            return byteCount / 2;
        }
    }
    if (out == nullptr) return 0;
    const std::int16_t variant = ConversionVariant(EncodingOf(font));
    // Last to first, so that out may share the bytes' memory.
    for (std::int64_t i = byteCount - 1; i >= 0; --i) out[i] = KVLegacyText::Decode(bytes[i], variant);
    return byteCount;
}

std::int64_t StyleBytesToChars(Document* doc, StyleRecord* style, const FontRecord* font,
                               const std::uint8_t* bytes, std::int64_t byteCount, char16_t* out) {
    const StyleConvertProc none = detail::kNoOp;
    const StyleConvertProc own = style ? style->procs.bytesToChars : nullptr;
    // The do-nothing procedure is compared by address and treated like a missing one, so such a
    // style still gets its text converted.
    if (!own || own == none) return BytesToChars(bytes, out, byteCount, font);
    // The procedure's answer is held to the room in out, so callers can use it as a length.
    return std::clamp<std::int64_t>(own(doc, style, bytes, byteCount, out, byteCount, 0), 0, byteCount);
}

std::int64_t CharsToBytes(const char16_t* chars, std::uint8_t* out, std::int64_t count) {
    if (chars == nullptr || count <= 0) return 0;
    std::int64_t first = 0;
    bool highByte = false;
    if (IsByteOrderMark(chars[0])) {
        // After a 0xFEFF mark the character sits in the high byte: 0xFEFF, 0x4100 gives the single
        // byte 0x41 and the answer 1.
        highByte = chars[0] == kByteOrderMark;
        first = 1;
    }
    for (std::int64_t i = first; i < count; ++i) {
        const char16_t c = chars[i];
        out[i - first] = static_cast<std::uint8_t>(highByte ? c >> 8 : c & 0xFF);
    }
    return count - first;
}

std::int64_t NormalizeStoredChars(char16_t* chars, std::int64_t count, SwapBytes swap) {
    if (chars == nullptr || count <= 0) return count < 0 ? 0 : count;
    // Kept in a local because the move below overwrites it, while the swap decision still needs
    // it.
    const char16_t mark = chars[0];
    if (IsByteOrderMark(mark)) {
        std::memmove(chars, chars + 1, static_cast<std::size_t>(count - 1) * sizeof(char16_t));
        // Clears the unit freed at the end, which would otherwise still hold a copy of the last
        // character.
        chars[count - 1] = 0;
        --count;
    }
    // A 0xFFFE mark is removed without causing a swap by itself. With 0xFEFF, 0x4100 the result is
    // 0x0041 and the count 1.
    if (swap == SwapBytes::kYes || mark == kByteOrderMark) {
        for (std::int64_t i = 0; i < count; ++i) {
            chars[i] = static_cast<char16_t>(((chars[i] & 0xFF) << 8) | (chars[i] >> 8));
        }
    }
    return count;
}

std::int64_t EffectivePointSize(const Document*, const StyleRecord* style) {
    constexpr std::int64_t kTwelvePoints = 0x000C0000;
    std::int64_t size = static_cast<Fixed>(style->pointSize & 0xFFFFFFFF);
    if (size == 0) size = kTwelvePoints;
    std::int64_t relative = style->Slot(kSlotRelativeSize);
    // The second slot alone stands for 12, a ratio of 12/12, which leaves the size as it is.
    if (relative == 0 && style->Slot(kSlotRelativeSizeB) != 0) relative = 12;
    // Relative sizes are twelfths: 10 points with a relative size of 18 become 15.
    if (relative != 0) size = FixedMultiply(size, FixedRatio(relative, 12));
    // Drops the 16 fraction bits, so 10.5 points answer 10.
    return size >> 16;
}

void SetStyleDefaults(const EngineGlobals*, StyleRecord* style) {
    // Only these three fields are set; the rest of the record stays as the caller prepared it.
    style->backColor = kWhite;
    style->pointSize = 0x000C0000;
    style->drawingStyleBits = 0;
}

void SetParagraphDefaults(const EngineGlobals* globals, ParagraphRecord* paragraph) {
    paragraph->defaultTabSpacing = globals->defaultTabSpacing;
}

std::int64_t CountCharInBlock(const TextBlock* block, char16_t character) {
    if (block == nullptr || block->text == nullptr) return 0;
    MemoryLock lock(block->text);
    const auto* text = lock.As<const char16_t>();
    // The smaller of the two lengths bounds the scan, so it stays inside the text's records even
    // if the block claims more; a negative length counts as empty.
    const std::int64_t length = std::min(block->Length(), GetRecordCount(block->text));
    return std::count(text, text + std::max<std::int64_t>(length, 0), character);
}

std::int64_t SameClassRunLength(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                                std::uint32_t* outClass) {
    constexpr std::uint32_t kUpperCaseClass = 0x100000;
    if (outClass) *outClass = 0;
    if (count <= 0) return 0;
    StyleCharInfoProc info = walker->style ? walker->style->procs.charInfo : nullptr;
    // Without a procedure nothing tells characters apart: the whole count is one run and outClass
    // stays 0.
    if (info == nullptr) return count;
    const std::uint32_t first = info(doc, walker, chars, walker->offset, count, 0, kUpperCaseClass);
    if (outClass) *outClass = first;
    // The first character matches itself, so the answer is at least 1. Each call gets the same
    // text start and count and only the index moves on; classes A, A, B answer 2.
    std::int64_t i = 1;
    while (i < count && info(doc, walker, chars, walker->offset, count, i, kUpperCaseClass) == first) ++i;
    return i;
}

}  // namespace TextEngine
