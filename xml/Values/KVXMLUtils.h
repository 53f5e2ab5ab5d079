#pragma once
// KVXMLUtils: the value vocabulary of the document format's attributes.

#include <string>
#include <utility>

#include "Common/Graphics/KVColor.h"

class KVFontDesc;
class KVFontSpec;
class KVXML;

// Every node reader and writer stores values as attribute text through these functions, so the
// same words are produced and accepted everywhere. Missing and empty attributes read alike.
namespace KVXMLUtils {

// "Yes" and "No", exact and case-sensitive.
bool IsYesNo(const std::string& text);
// True for exactly "Yes", false for exactly "No", `defaultValue` for any other text.
bool ToBool(const std::string& text, bool defaultValue);
// "Yes" and "No" in any letter case ("YES", "no"): true and false; `defaultValue` for any other
// text. For the switches whose files have carried either spelling; a "YES" there means yes.
bool ToBoolAnyCase(const std::string& text, bool defaultValue);
std::string FromBool(bool value);

// "#" and twelve hexadecimal digits in either case (what FromColor writes), or the no-colour
// text. Anything else is no colour text, so that what a read accepts reads the same once saved.
bool IsColorString(const std::string& text);
// The colour of a colour text (no colour for "#RRRRGGGGBBBB"); black for any other text.
KVColor ToColor(const std::string& text);
// "#RRRRGGGGBBBB" form, upper-case; the no-colour literal for no colour, empty when unset.
std::string FromColor(const KVColor& color);

// The style words ("Bold", "Italic", ...) joined by "+" into style bits; unknown words ignored.
int ToStyle(const std::string& text);
// The words of the known set bits in writing order, joined by "+"; empty for none.
std::string FromStyle(int style);

// "x,y" with blanks ignored; (0, 0) for a text holding other printable characters (a minus sign
// included) or not exactly two numbers.
std::pair<int, int> ToPoint(const std::string& text);
std::string FromPoint(const std::pair<int, int>& point);

// The value in fixed notation with exactly `decimals` decimals, whatever the process locale.
std::string FormatFixed(int decimals, double value);

// A length held in points written as inches with two decimals (108 gives "1.50").
std::string FromLength(int points);
// A length text (a number with an optional unit, inches without one) in points rounded half up;
// false, leaving `points`, when the text is not a length or lies beyond the int range.
bool ToLength(const std::string& text, int& points);

// The "Version" of the document's root element (-1 when it holds no number); 4 without a root.
int GetFileVersion(const KVXML& document);

// The character-format attributes "Font" to "TagNumber" of the cursor's element.
void ReadFontDesc(const KVXML& document, KVFontDesc& desc);
void WriteFontDesc(KVXML& document, const KVFontDesc& desc);
// The same on the child "FontSpec" of the cursor's element; a missing child reads nothing.
void ReadFontSpecElement(KVXML& document, KVFontDesc& desc);
void WriteFontSpecElement(KVXML& document, const KVFontDesc& desc);

// Sets each valid field of `source` on `target`, the style masked by the valid style bits.
void MergeFontDesc(KVFontSpec& target, const KVFontDesc& source);

}  // namespace KVXMLUtils
