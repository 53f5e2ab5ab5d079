#pragma once
// KVReportText: small text rules the reports share.

#include <initializer_list>
#include <string>
#include <vector>

class KVFolioText;
class KVFontSpec;
class KVParagraphDesc;
class KVStringID;

namespace KVReportText {

// The localized text of the id, in UTF-8.
std::string Localized(const KVStringID& id);
// The localized texts of the ids, in their order (the items of a sort pop-up).
std::vector<std::string> Localized(std::initializer_list<const KVStringID*> ids);
// Sets each field valid in `desc` on `target` (which then holds it valid too); the others keep
// what they were.
void MergeValidFields(KVParagraphDesc& target, const KVParagraphDesc& desc);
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
