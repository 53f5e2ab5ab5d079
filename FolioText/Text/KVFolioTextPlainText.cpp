// Plain text put into a text object with the fonts of its writing systems.

#include "FolioText/Text/KVFolioText.h"

#include <string>

#include "Common/Fonts/KVCharsetDetector.h"
#include "Common/Strings/KVAttributedString.h"

namespace {

// One run over the whole text in the font.
KVAttributedString InFont(const std::string& text, const KVFontDesc& font) {
    KVAttributedString string;
    string.Clear();
    string.Append(text, font);
    return string;
}

}  // namespace

int KVFolioText::ReplaceWithPlainText(const KVString& text, const KVFontDesc* font,
                                      const KVRangeSpec& range) {
    const std::string utf8 = text.ToStdString();
    const KVAttributedString string =
        font ? InFont(utf8, *font)
             : KVCharsetDetector(utf8, KVCharsetDetector::kNonLatinScripts).GetAttributedString();
    ReplaceWithAttributedString(string, range);
    return string.GetRunsLimit();
}
