/*
 * Runs pdftotext through a shell pipe and cuts its output into pages or placed words. The text
 * functions and PdfPageWords share one runner and differ in the options they pass: plain text is
 * split at form feeds, the -bbox output is scanned for page and word elements. A failed run shows
 * up as empty output, which the splitting turns into an empty list.
 */
#include "tests/support/KVPdfText.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

namespace kvtest {

namespace {

// A fixed path, used both for the check that the tool is there and for running it; PATH is not
// searched.
constexpr const char* kPdfToText = "/usr/bin/pdftotext";

// The path as one shell word, whatever quotes it holds.
std::string ShellQuoted(const std::string& path) {
    // Inside single quotes the shell takes everything literally except the quote itself, which is
    // written by closing, adding an escaped quote and opening again: a'b becomes 'a'\''b'.
    std::string quoted = "'";
    for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What pdftotext prints with the options, for the file.
std::string RunPdfToText(const std::string& options, const std::string& path) {
    const std::string command =
        std::string(kPdfToText) + " " + options + " " + ShellQuoted(path) + " - 2>/dev/null";
    // The pipe is closed by pclose on every return, which also waits for the command to end.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    std::string out;
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
}

// The value of the attribute name="..." in the element's text; 0 when it has none.
double Attribute(const std::string& element, const std::string& name) {
    // The leading space and the =" make the whole attribute name match, not the tail of a longer
    // one; strtod then stops at the closing quote.
    const std::string key = " " + name + "=\"";
    const std::size_t at = element.find(key);
    return at == std::string::npos ? 0.0 : std::strtod(element.c_str() + at + key.size(), nullptr);
}

// The word's text with the five XML entities pdftotext writes replaced by their characters.
std::string Unescaped(const std::string& text) {
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    // One pass from left to right, never looking again at what was put out: &amp;lt; becomes &lt;
    // and not <.
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        for (const auto& [entity, character] : kEntities) {
            const std::string name(entity);
            if (text.compare(at, name.size(), name) != 0) continue;
            out += character;
            at += name.size();
            replaced = true;
            break;
        }
        if (!replaced) out += text[at++];
    }
    return out;
}

PdfWord ParseWord(const std::string& element, const std::string& text) {
    return {Unescaped(text), Attribute(element, "xMin"), Attribute(element, "yMin"),
            Attribute(element, "xMax"), Attribute(element, "yMax")};
}

}  // namespace

bool HasPdfToText() {
    return std::filesystem::exists(kPdfToText);
}

std::string PdfText(const std::string& path, PdfTextLayout layout) {
    return RunPdfToText(layout == PdfTextLayout::kLayout ? "-layout" : "-enc UTF-8", path);
}

std::vector<std::string> PdfPageTexts(const std::string& path, PdfTextLayout layout) {
    const std::string out = PdfText(path, layout);
    std::vector<std::string> pages;
    std::size_t from = 0;
    // Each feed closes a page, so "A\fB\f" gives "A" and "B", and an empty page keeps its place as
    // an empty string. Text after the last feed is not a page.
    for (std::size_t feed = out.find('\f'); feed != std::string::npos; feed = out.find('\f', from)) {
        pages.push_back(out.substr(from, feed - from));
        from = feed + 1;
    }
    return pages;
}

// The words come as <word xMin=".." yMin=".." xMax=".." yMax="..">text</word> inside one <page>
// element per page.
std::vector<std::vector<PdfWord>> PdfPageWords(const std::string& path) {
    const std::string out = RunPdfToText("-bbox -enc UTF-8", path);
    std::vector<std::vector<PdfWord>> pages;
    for (std::size_t at = out.find('<'); at != std::string::npos; at = out.find('<', at + 1)) {
        // A page is added before its words are seen, so a page without words still has an empty
        // list and the indexes match the page numbers less one.
        if (out.compare(at, 6, "<page ") == 0) {
            pages.emplace_back();
            continue;
        }
        if (out.compare(at, 6, "<word ") != 0 || pages.empty()) continue;
        const std::size_t close = out.find('>', at);
        // When the tag is not closed, npos is passed on, so one test below covers both a cut-off
        // tag and a missing end tag; the words read so far are kept.
        const std::size_t end = close == std::string::npos ? close : out.find("</word>", close);
        if (end == std::string::npos) break;
        pages.back().push_back(ParseWord(out.substr(at, close - at), out.substr(close + 1, end - close - 1)));
        // Moves to the end tag's own <, so the next search starts just after it.
        at = end;
    }
    return pages;
}

}  // namespace kvtest
