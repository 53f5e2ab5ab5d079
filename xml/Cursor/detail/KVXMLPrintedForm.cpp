#include "xml/Cursor/detail/KVXMLPrintedForm.h"

#include <cstddef>

namespace {

// Reads bytes in the printer's form from the front, each step false where they leave it.
class PrintedReader {
public:
    explicit PrintedReader(std::string_view bytes) : mRest(bytes) {}

    bool AtEnd() const { return mRest.empty(); }
    std::size_t Left() const { return mRest.size(); }

    bool Take(std::string_view text) {
        if (!mRest.starts_with(text)) return false;
        mRest.remove_prefix(text.size());
        return true;
    }
    // A line break and the indentation of the level.
    bool TakeLine(int level) {
        if (!Take("\n")) return false;
        const auto spaces = static_cast<std::size_t>(level) * 2;
        if (mRest.size() < spaces || mRest.find_first_not_of(' ') < spaces) return false;
        if (mRest.size() > spaces && mRest[spaces] == ' ') return false;
        mRest.remove_prefix(spaces);
        return true;
    }
    // An element at the level: a start tag of plain attributes, then nothing, one text, or child
    // elements on lines of their own.
    bool TakeElement(int level) {
        if (!Take("<")) return false;
        const std::string_view name = TakeName();
        if (name.empty()) return false;
        for (;;) {
            if (Take("/>")) return true;
            if (Take(">")) break;
            if (!Take(" ") || TakeName().empty() || !Take("=\"") || !TakeEscaped('"', kAttributeEscapes) ||
                !Take("\""))
                return false;
        }
        if (mRest.starts_with("\n")) {
            do {
                if (!TakeLine(level + 1) || !TakeElement(level + 1)) return false;
            } while (!mRest.starts_with("\n") || !TakeLineBeforeEnd(level));
        } else if (mRest.starts_with("<") || !TakeEscaped('<', kTextEscapes)) {
            // An element with neither text nor children prints as an empty-element tag.
            return false;
        }
        return Take("</") && Take(name) && Take(">");
    }

private:
    static constexpr std::string_view kAttributeEscapes[] = {"amp;", "lt;", "quot;", "#x9;", "#xA;", "#xD;"};
    static constexpr std::string_view kTextEscapes[] = {"amp;", "lt;", "gt;", "#xD;"};

    // The line break and indentation before the element's end tag, when they come next.
    bool TakeLineBeforeEnd(int level) {
        PrintedReader ahead(mRest);
        if (!ahead.TakeLine(level) || !ahead.mRest.starts_with("</")) return false;
        mRest = ahead.mRest;
        return true;
    }
    std::string_view TakeName() {
        std::size_t length = 0;
        while (length < mRest.size()) {
            const char c = mRest[length];
            if (c == ' ' || c == '=' || c == '>' || c == '/' || c == '<' || c == '"' || c == '\'' ||
                c == '\t' || c == '\n' || c == '\r' || c == '&')
                break;
            ++length;
        }
        const std::string_view name = mRest.substr(0, length);
        mRest.remove_prefix(length);
        return name;
    }
    // At least one byte up to `end`, of those the printer leaves as they are and the references
    // it writes; false for a byte it would write otherwise.
    template <std::size_t N>
    bool TakeEscaped(char end, const std::string_view (&escapes)[N]) {
        const bool attribute = end == '"';
        std::size_t at = 0;
        while (at < mRest.size() && mRest[at] != end) {
            const char c = mRest[at];
            if (c == '&') {
                bool known = false;
                for (const std::string_view escape : escapes)
                    if (mRest.substr(at + 1).starts_with(escape)) {
                        at += 1 + escape.size();
                        known = true;
                        break;
                    }
                if (!known) return false;
                continue;
            }
            if (c == '<' || c == '\r' || (attribute && (c == '\t' || c == '\n')) || (!attribute && c == '>'))
                return false;
            ++at;
        }
        if (at == mRest.size() || (at == 0 && !attribute)) return false;
        mRest.remove_prefix(at);
        return true;
    }

    std::string_view mRest;
};

}  // namespace

std::optional<std::vector<std::string_view>> KVXMLPrintedForm::ChildrenAsPrinted(std::string_view element,
                                                                                 int level) {
    if (level < 1) return std::nullopt;
    if (!element.starts_with("<")) return std::nullopt;
    std::vector<std::string_view> children;
    // The element's own start tag: a name alone (the elements that hold a text's paragraphs).
    const std::size_t close = element.find_first_of(" />");
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = element.substr(1, close - 1);
    if (element.substr(close).starts_with("/>")) {
        if (close + 2 != element.size()) return std::nullopt;
        return children;
    }
    if (element[close] != '>') return std::nullopt;
    PrintedReader rest(element.substr(close + 1));
    while (!rest.AtEnd()) {
        PrintedReader ahead = rest;
        if (ahead.TakeLine(level) && ahead.Take("</") && ahead.Take(tag) && ahead.Take(">") && ahead.AtEnd())
            return children;
        if (!rest.TakeLine(level + 1)) return std::nullopt;
        const std::size_t before = rest.Left();
        const std::string_view from = element.substr(element.size() - before);
        if (!rest.TakeElement(level + 1)) return std::nullopt;
        children.push_back(from.substr(0, before - rest.Left()));
    }
    return std::nullopt;
}
