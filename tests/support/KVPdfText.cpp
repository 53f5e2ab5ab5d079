#include "tests/support/KVPdfText.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace kvtest {

namespace {

constexpr const char* kPdfToText = "/usr/bin/pdftotext";

}  // namespace

bool HasPdfToText() {
    return std::filesystem::exists(kPdfToText);
}

std::string PdfText(const std::string& path, PdfTextLayout layout) {
    const std::string mode = layout == PdfTextLayout::kLayout ? "-layout" : "-enc UTF-8";
    const std::string command = std::string(kPdfToText) + " " + mode + " '" + path + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    std::string out;
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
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
