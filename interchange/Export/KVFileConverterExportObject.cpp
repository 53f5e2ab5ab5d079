#include "interchange/Export/KVFileConverterExportObject.h"

#include <algorithm>

#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Text/KVSPText.h"

KVFileConverterExportObject::KVFileConverterExportObject(KVMultiPageText* text,
                                                         std::unique_ptr<KVOStream> stream,
                                                         const std::string& name)
    : KVDocumentExportObject(text, std::move(stream), name, kFileKind) {}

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
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

bool KVFileConverterExportObject::DoStep(std::int32_t& position) {
    if (position == 0) {
        Write("FCF2" + BigEndian(1) + BigEndian(0) + BigEndian(0) + BigEndian(0));
        position = 1;
    }
    const int length = GetTextLength();
    const int q = position - 1;
    KVSPText* script = GetScriptText();
    int end = length;
    KVElementTypeID type = 0;
    if (script && length > 0) {
        if (const KVElementParagraphs::Paragraph* walked = mElements.At(q)) {
            end = std::max(walked->range.end, q + 1);
            type = walked->type;
        } else {
            end = std::max(script->GetParagraphRange(q).end, q + 1);
            type = script->GetElementTypeAt(KVRangeSpec(q));
        }
        end = std::min(end, length);
    } else if (script) {
        type = script->GetElementTypeAt(KVRangeSpec(0));
    }
    const std::string text = mParagraphs.Cut(q, end);
    Write("FTXT" + BigEndian(static_cast<std::uint32_t>(text.size() + 4)) +
          BigEndian(static_cast<std::uint32_t>(NumberForElement(type))) + text);
    position = end + 1;
    return end < length;
}
