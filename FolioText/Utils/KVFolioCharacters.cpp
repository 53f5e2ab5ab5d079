/*
 * Answers questions about a document's characters one UTF-16 unit at a time. A position is checked
 * against the text length, the unit is copied out of the engine, and a table of ICU tests
 * classifies it; the separator and space queries are fixed class masks over that path.
 */
#include "FolioText/Utils/KVFolioCharacters.h"

#include "engine/document/TEDocumentSettings.h"
#include "engine/text/TETextQueries.h"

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
    // The null test has to come first, before the length is asked for. An offset equal to the
    // length is already outside.
    return document && offset >= 0 && offset < TextEngine::GetTextLength(document);
}

}  // namespace

char16_t GetCharacterAt(TextEngine::MemoryRef document, std::int64_t offset) {
    if (!InsideText(document, offset)) return 0;
    char16_t unit = 0;
    return TextEngine::CopyTextUnits(document, offset, 1, &unit) == 1 ? unit : 0;
}

bool IsUnitOfClass(char16_t unit, unsigned classes) {
    // One matching class is enough: for kClassPunctuation | kClassSpace (5) a comma passes at the
    // first entry, while a tab fails there, skips the second and passes at the third.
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
