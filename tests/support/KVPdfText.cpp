#include "tests/support/KVPdfText.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

namespace kvtest {

namespace {

constexpr const char* kPdfToText = "/usr/bin/pdftotext";

std::string CommandOutput(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    std::string out;
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
}

// The five entities pdftotext writes into its XHTML.
std::string Unescaped(const std::string& text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    std::string out = text;
    for (const auto& [entity, character] : kEntities)
        for (std::size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at + 1))
            out.replace(at, std::string(entity).size(), character);
    return out;
}

double Attribute(const std::string& tag, const char* name) {
    const std::size_t at = tag.find(std::string(name) + "=\"");
    return at == std::string::npos ? 0.0 : std::strtod(tag.c_str() + at + std::strlen(name) + 2, nullptr);
}

}  // namespace

bool HasPdfToText() {
    return std::filesystem::exists(kPdfToText);
}

std::string PdfText(const std::string& path, PdfTextLayout layout) {
    const std::string mode = layout == PdfTextLayout::kLayout ? "-layout" : "-enc UTF-8";
    return CommandOutput(std::string(kPdfToText) + " " + mode + " '" + path + "' - 2>/dev/null");
}

std::vector<PdfWord> PdfWords(const std::string& path) {
    const std::string out =
        CommandOutput(std::string(kPdfToText) + " -bbox -enc UTF-8 '" + path + "' - 2>/dev/null");
    std::vector<PdfWord> words;
    int page = -1;
    for (std::size_t at = out.find('<'); at != std::string::npos; at = out.find('<', at + 1)) {
        const std::size_t close = out.find('>', at);
        if (close == std::string::npos) break;
        const std::string tag = out.substr(at, close - at + 1);
        if (tag.rfind("<page ", 0) == 0) ++page;
        if (tag.rfind("<word ", 0) != 0) continue;
        const std::size_t end = out.find("</word>", close);
        if (end == std::string::npos) break;
        words.push_back({page, Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                         Attribute(tag, "yMax"), Unescaped(out.substr(close + 1, end - close - 1))});
        at = end;
    }
    return words;
}

std::vector<std::string> PdfPageTexts(const std::string& path, PdfTextLayout layout) {
    const std::string out = PdfText(path, layout);
    std::vector<std::string> pages;
    std::size_t from = 0;
    for (std::size_t feed = out.find('\f'); feed != std::string::npos; feed = out.find('\f', from)) {
        pages.push_back(out.substr(from, feed - from));
        from = feed + 1;
    }
    return pages;
}

}  // namespace kvtest
