#include "panes/Edit/KVItemControlText.h"

#include <vector>

#include "script/Lists/KVAttributeControlSpec.h"

namespace KVItemControlText {
namespace {

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The offsets at which a character starts, and the end.
std::vector<std::size_t> CharacterStarts(const std::u16string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IsLowSurrogate(text[i]) || i == 0) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

std::u16string WithEllipsis(const std::u16string& text, std::size_t keep) {
    std::u16string shortened = text.substr(0, keep);
    shortened.push_back(kEllipsis);
    return shortened;
}

}  // namespace

std::u16string FitToWidth(const std::u16string& text, double width, const Measure& measure) {
    if (width <= 1.0 || text.empty()) return {};
    const std::vector<std::size_t> starts = CharacterStarts(text);
    const std::size_t characters = starts.size() - 1;
    if (characters <= 1 || measure(text) <= width) return text;
    // Removing characters one at a time from the end stops at the longest kept prefix that fits
    // with the ellipsis; widths grow with the prefix, so that prefix is found by halving.
    std::size_t fits = 0;  // kept characters known to fit (none: the ellipsis alone)
    std::size_t tooMany = characters;
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        if (measure(WithEllipsis(text, starts[middle])) <= width)
            fits = middle;
        else
            tooMany = middle;
    }
    return WithEllipsis(text, starts[fits]);
}

std::u16string DisplayText(const KVString& stored, const KVAttributeControlSpec& spec, bool idle,
                           const Measure& measure) {
    const KVString shown = spec.formatter ? spec.formatter(stored) : stored;
    std::u16string units = shown.ToUTF16();
    if (!idle || !spec.fitToWidth) return units;
    return FitToWidth(units, spec.rectangle.width, measure);
}

}  // namespace KVItemControlText
