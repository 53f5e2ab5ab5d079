#pragma once
// KVReportText: small text rules the reports share.

#include <string>

class KVFolioText;
class KVFontSpec;
class KVStringID;

namespace KVReportText {

// The localized text of the id, in UTF-8.
std::string Localized(const KVStringID& id);
// A cue's character name: the text cut before its first "(" and trimmed of tabs, carriage returns
// and blanks on both sides.
std::string BaseName(const std::string& cue);
// The name in upper case (Unicode).
std::string Upper(const std::string& text);
// The text of the paragraph at the offset without its carriage return.
std::string ParagraphText(KVFolioText& text, int offset);
// The end of the paragraph at the offset, its carriage return included.
int ParagraphEnd(KVFolioText& text, int offset);
// The width of the text in the font, measured with the text's graphics (0 for an empty text).
int MeasureWidth(KVFolioText& text, const std::string& value, const KVFontSpec& font);
// The text, cased as the font shows it, cut from the end behind a trailing "…" until it fits.
std::string Truncate(KVFolioText& text, const std::string& value, int width, const KVFontSpec& font);

}  // namespace KVReportText
