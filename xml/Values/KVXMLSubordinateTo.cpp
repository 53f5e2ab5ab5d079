/*
 * Stores a link as one child element and reads it back without ever failing: each malformed
 * attribute falls back on its own. The type travels as a word from a table indexed by its number,
 * and the two numbers are scanned with from_chars, which does not depend on the locale.
 */
#include "xml/Values/KVXMLSubordinateTo.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kElement = "SubordinateTo";

// Indexed by link type.
constexpr const char* kTypeWords[] = {"Navigator", "PageGoal", "Beat", "Scene", "StructurePoint"};
constexpr int kTypeCount = static_cast<int>(std::size(kTypeWords));

// The text's leading decimal integer (blanks before it skipped); 0 when it has none or it lies
// beyond the int range.
int ReadOrder(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return 0;
    // from_chars does not accept a leading plus, so it is stepped over: " +12abc" gives 12.
    if (text[start] == '+') ++start;
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

}  // namespace

namespace KVXMLSubordinateTo {

std::string TypeToText(int type) {
    // The range check guards the table index; -1, the type of an empty link, gives "", which
    // TextToType turns back into -1.
    if (type < 0 || type >= kTypeCount) return {};
    return kTypeWords[type];
}

int TextToType(const std::string& text) {
    for (int type = 0; type < kTypeCount; ++type)
        if (text == kTypeWords[type]) return type;
    return KVSubordinateTo::kNone;
}

double ReadNumber(const std::string& text, double fallback) {
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return fallback;
    if (text[start] == '+') ++start;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + start, end, value);
    // from_chars also accepts "inf" and "nan", hence the finite check. Characters after the number
    // are ignored.
    if (error != std::errc() || !std::isfinite(value)) return fallback;
    // Adding a half before floor sends halves upwards for either sign: 2.0625 becomes 2.063 and
    // -2.0625 becomes -2.062.
    const double rounded = std::floor(value * 1000.0 + 0.5) / 1000.0;
    // Multiplying a huge finite value by 1000 can overflow, as with 1e306; such a value is
    // returned unrounded.
    return std::isfinite(rounded) ? rounded : value;
}

void Write(KVXML& document, const KVSubordinateTo& link) {
    KVXMLNewNode node(document, kElement);
    node.SetAttribute("Type", TypeToText(link.GetType()));
    node.SetAttribute("Number", KVXMLUtils::FormatFixed(3, link.GetNumber()));
    node.SetIntAttribute("Order", link.GetOrder());
}

KVSubordinateTo Read(KVXML& document) {
    // The node must live until the result is built, since the attributes are read through the
    // document's cursor while it stands on the child.
    KVXMLReadNode node(document, kElement);
    if (!node.Exists()) return {};
    return KVSubordinateTo(TextToType(document.GetAttribute("Type")),
                           ReadNumber(document.GetAttribute("Number"), 0.0),
                           ReadOrder(document.GetAttribute("Order")));
}

}  // namespace KVXMLSubordinateTo
