#include "FolioText/Utils/KVFolioCharacters.h"

#include "engine/document/TEDocumentSettings.h"
#include "engine/text/detail/TETextBlocks.h"

#include <unicode/uchar.h>

namespace KVFolioUtils {
namespace {

struct ClassTest {
    CharacterClass characterClass;
    UBool (*test)(UChar32);
};

constexpr ClassTest kClassTests[] = {
    {kClassPunctuation, &u_ispunct},
    {kClassWhiteSpace, &u_isWhitespace},
    {kClassSpace, &u_isspace},
};

bool InsideText(TextEngine::MemoryRef document, std::int64_t offset) {
    return document && offset >= 0 && offset < TextEngine::GetTextLength(document);
}

}  // namespace

char16_t GetCharacterAt(TextEngine::MemoryRef document, std::int64_t offset) {
    if (!InsideText(document, offset)) return 0;
    TextEngine::MemoryRef text = nullptr;
    const char16_t* unit = TextEngine::TextPointerAt(document, offset, &text, nullptr);
    if (!unit) return 0;
    const char16_t answer = *unit;
    TextEngine::UnlockMemory(text);
    return answer;
}

bool IsUnitOfClass(char16_t unit, unsigned classes) {
    for (const ClassTest& entry : kClassTests)
        if ((classes & entry.characterClass) && entry.test(unit)) return true;
    return false;
}

bool IsCharacterOfClass(TextEngine::MemoryRef document, std::int64_t offset, unsigned classes) {
    if (!InsideText(document, offset)) return false;
    return IsUnitOfClass(GetCharacterAt(document, offset), classes);
}

bool IsSeparator(TextEngine::MemoryRef document, std::int64_t offset) {
    return IsCharacterOfClass(document, offset, kClassPunctuation | kClassWhiteSpace | kClassSpace);
}

bool IsSpace(TextEngine::MemoryRef document, std::int64_t offset) {
    return IsCharacterOfClass(document, offset, kClassWhiteSpace | kClassSpace);
}

}  // namespace KVFolioUtils
