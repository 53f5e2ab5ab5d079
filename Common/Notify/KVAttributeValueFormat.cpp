#include "Common/Notify/KVAttributeValueFormat.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

KVString FormatStreamNumber(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return KVString(std::string(buffer, result.ptr));
}

double ParseStreamNumber(const KVString& text) {
    std::istringstream stream(text.StdString());
    stream.imbue(std::locale::classic());
    double value = 0.0;
    stream >> value;  // on failure the stream stores 0, or +/- the largest value when out of range
    return value;
}

KVString FormatPageGoal(const KVString& text) {
    // Read in the "C" locale whatever the process locale is; text that is not a number reads as 0.
    const double page = std::floor(ParseStreamNumber(text));
    // A stored goal that is not a page (negative or not a number) shows nothing.
    if (!std::isfinite(page) || page < 0.0) return KVString();
    return FormatStreamNumber(page + 1.0);
}
