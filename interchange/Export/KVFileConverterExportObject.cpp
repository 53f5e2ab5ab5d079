/*
 * Turns a script into a stream of length-prefixed chunks, one for each paragraph. DoStep gathers a
 * batch of chunks in mOut and writes it at once; AppendParagraph finds each paragraph's end and
 * element type, cuts its text and moves the position on. The paragraph cutter and the element walk
 * both expect positions in text order, so the steps must run forward from position 0.
 */
#include "interchange/Export/KVFileConverterExportObject.h"

#include <algorithm>

#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Text/KVSPText.h"

KVFileConverterExportObject::KVFileConverterExportObject(KVMultiPageText* text,
                                                         std::unique_ptr<KVOStream> stream,
                                                         const std::string& name)
    : KVDocumentExportObject(text, std::move(stream), name, kFileKind) {}

// Position 0 stands for the header and position p for text offset p - 1, so a text of 100 units
// ends at position 101.
std::int32_t KVFileConverterExportObject::GetStepCount() {
    return GetTextLength() + 1;
}

std::int32_t KVFileConverterExportObject::NumberForElement(KVElementTypeID type) {
    using namespace KVElementTypes;
    switch (type) {
        case kSceneHeading:
            return 1;
        case kAction:
            return 2;
        case kCharacter:
            return 3;
        case kParenthetical:
            return 4;
        case kDialogue:
            return 5;
        case kTransition:
            return 6;
        case kCastList:
            return 7;
        case kAct:
            return 8;
        default:
            return 0;
    }
}

std::string KVFileConverterExportObject::BigEndian(std::uint32_t value) {
    std::string bytes;
    AppendBigEndian(bytes, value);
    return bytes;
}

void KVFileConverterExportObject::AppendBigEndian(std::string& out, std::uint32_t value) {
    // Each cast keeps the low eight bits of the shifted value: 0x00000105 gives the bytes 00 00 01
    // 05.
    const char bytes[] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                          static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, sizeof bytes);
}

bool KVFileConverterExportObject::DoStep(std::int32_t& position) {
    mOut.clear();
    if (position == 0) {
        mOut += "FCF2";
        for (const std::uint32_t value : {1u, 0u, 0u, 0u}) AppendBigEndian(mOut, value);
        position = 1;
    }
    bool more = true;
    for (int paragraphs = 0; more && paragraphs < kParagraphsPerStep; ++paragraphs)
        more = AppendParagraph(position);
    Write(mOut);
    return more;
}

bool KVFileConverterExportObject::AppendParagraph(std::int32_t& position) {
    const int length = GetTextLength();
    const int q = position - 1;
    KVSPText* script = GetScriptText();
    int end = length;
    KVElementTypeID type = 0;
    if (script && length > 0) {
        if (const KVElementParagraphs::Paragraph* walked = mElements.At(q)) {
            // Ending at least one past q makes the position advance even if the range found is
            // empty.
            end = std::max(walked->range.end, q + 1);
            type = walked->type;
        } else {
            end = std::max(script->GetParagraphRange(q).end, q + 1);
            type = script->GetElementTypeAt(KVRangeSpec(q));
        }
        end = std::min(end, length);
    } else if (script) {
        // An empty script still yields one chunk: no text, a length of 4 and the element number
        // found at offset 0.
        type = script->GetElementTypeAt(KVRangeSpec(0));
    }
    const std::string_view text = mParagraphs.Cut(q, end);
    mOut += "FTXT";
    // The size is counted in UTF-8 bytes after the cut, not in text offsets; the 4 covers the
    // element number. An 11-byte paragraph gives 15.
    AppendBigEndian(mOut, static_cast<std::uint32_t>(text.size() + 4));
    AppendBigEndian(mOut, static_cast<std::uint32_t>(NumberForElement(type)));
    mOut += text;
    position = end + 1;
    return end < length;
}
