#include "script/Pages/KVPageLengthUtils.h"

#include "Common/Strings/KVString.h"

namespace KVPageLengthUtils {

namespace {

constexpr int kEighthsPerPage = 8;

// The height in eighths of a page, any part of an eighth counting as a whole one.
int EighthsOf(int height, int eighth) {
    return height / eighth + (height % eighth > 0 ? 1 : 0);
}

double LeadingNumber(const std::string& text) {
    return KVString(text).ToFloat();
}

}  // namespace

std::string GetPageEighthsText(int height, int pageHeight) {
    const int eighth = pageHeight / kEighthsPerPage;
    if (height == 0 || eighth <= 0) return "0";
    const int eighths = EighthsOf(height, eighth);
    if (eighths > -kEighthsPerPage && eighths < kEighthsPerPage)
        return KVString::Format("%d/8", eighths).StdString();
    const int pages = eighths / kEighthsPerPage;
    const int rest = eighths % kEighthsPerPage;
    if (rest != 0) return KVString::Format("%d %d/8", pages, rest).StdString();
    return KVString::Format("%d", pages).StdString();
}

double ParsePageEighths(const std::string& text) {
    const std::size_t space = text.find(' ');
    const std::size_t slash = text.find('/');
    if (space == std::string::npos && slash == std::string::npos) return LeadingNumber(text);
    double whole = 0;
    if (space != std::string::npos && space > 0) whole = LeadingNumber(text.substr(0, space));
    double fraction = 0;
    if (slash != std::string::npos && slash > 0) {
        const double numerator = LeadingNumber(text.substr(slash - 1, 1));
        fraction = numerator > 0 ? numerator * 0.125 : numerator;
    }
    return whole + fraction;
}

}  // namespace KVPageLengthUtils
