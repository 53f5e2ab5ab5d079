#include "Common/Core/KVMeasurement.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// How many characters of the text Parse looks at.
constexpr std::size_t kScanLength = 15;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads a decimal number in the "C" form at the start of [pos, end) after blanks, as scanf's
// "%lf" would. Answers false when there is none or it is not finite.
bool ScanNumber(const char*& pos, const char* end, double& value) {
    while (pos < end && IsBlank(*pos)) ++pos;
    bool negative = false;
    if (pos < end && (*pos == '+' || *pos == '-')) {
        negative = *pos == '-';
        ++pos;
    }
    // from_chars takes no sign of its own; a second sign is not a number.
    if (pos < end && (*pos == '+' || *pos == '-')) return false;
    const auto [next, error] = std::from_chars(pos, end, value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value)) return false;
    if (negative) value = -value;
    pos = next;
    return true;
}

// The next word (a run of non-blank characters) after blanks, upper-cased.
std::string ScanSuffix(const char* pos, const char* end) {
    while (pos < end && IsBlank(*pos)) ++pos;
    std::string word;
    for (; pos < end && !IsBlank(*pos); ++pos) {
        const char c = *pos;
        word += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return word;
}

// The unit a suffix names; -1 when it names none.
std::int32_t UnitOfSuffix(const std::string& suffix) {
    if (suffix == "IN" || suffix == "INCH" || suffix == "INCHES" || suffix == "\"") {
        return KVMeasurement::kInches;
    }
    if (suffix == "CM") return KVMeasurement::kCentimeters;
    if (suffix == "MM") return KVMeasurement::kMillimeters;
    if (suffix == "PT" || suffix == "PT." || suffix == "PTS") return KVMeasurement::kPoints;
    return -1;
}

double ToInches(double value, std::int32_t unit) {
    switch (unit) {
        case KVMeasurement::kCentimeters:
            return value / 2.54;
        case KVMeasurement::kMillimeters:
            return value / 25.4;
        case KVMeasurement::kPoints:
            return value / 72.0;
        default:
            return value;
    }
}

// `value` with `decimals` digits after the point, in the "C" form.
std::string FormatFixed(double value, int decimals) {
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

}  // namespace

KVMeasurement::KVMeasurement(std::int32_t unit, double value) : mInches(ToInches(value, unit)) {}

double KVMeasurement::Parse(const std::string& text, std::int32_t defaultUnit) {
    mInches = 0.0;
    mValid = true;
    const char* pos = text.data();
    const char* end = pos + std::min(text.size(), kScanLength);
    double number = 0.0;
    if (!ScanNumber(pos, end, number)) {
        mValid = false;
        return 0.0;
    }
    const std::string suffix = ScanSuffix(pos, end);
    std::int32_t unit = defaultUnit;
    if (!suffix.empty()) {
        unit = UnitOfSuffix(suffix);
        if (unit < 0) {
            mValid = false;
            return 0.0;
        }
    }
    mUnit = unit;
    mInches = ToInches(number, unit);
    return mInches;
}

std::string KVMeasurement::Format(std::int32_t unit) const {
    switch (unit) {
        case kPoints:
            return FormatFixed(GetPoints(), 0) + " pt";
        case kMillimeters:
            return FormatFixed(GetMillimeters(), 0) + " mm";
        case kCentimeters:
            return FormatFixed(GetCentimeters(), 1) + " cm";
        default:
            return FormatFixed(mInches, 3) + "\"";
    }
}
