#pragma once
// KVPageLengthUtils: lengths of screenplay text in pages and in eighths of a page.

#include <string>

namespace KVPageLengthUtils {

// The length of `height` points on pages of `pageHeight` usable points, rounded up to whole
// eighths: "0" for no height, "n/8" below a page, "w" or "w r/8" from a page on. A page too short
// to have an eighth of a point (below 8 points) gives "0".
std::string GetPageEighthsText(int height, int pageHeight);

// The pages a page-eighths text stands for: the whole pages before its first blank plus the one
// digit before its "/" in eighths; a text with neither is read as a plain number. Text without a
// leading number counts 0.
double ParsePageEighths(const std::string& text);

}  // namespace KVPageLengthUtils
