#pragma once
// The text of a PDF file through pdftotext (poppler-utils), for the printing tests.

#include <string>
#include <vector>

namespace kvtest {

// Whether pdftotext is installed; tests that need it skip without it.
bool HasPdfToText();
// The text of every page, in order (pdftotext ends each page with a form feed); empty when the
// file cannot be read. With kLayout, the text keeps the page's layout.
enum class PdfTextLayout { kReadingOrder, kLayout };
std::vector<std::string> PdfPageTexts(const std::string& path,
                                      PdfTextLayout layout = PdfTextLayout::kReadingOrder);
// The whole text of the file, pages joined.
std::string PdfText(const std::string& path, PdfTextLayout layout = PdfTextLayout::kReadingOrder);

// One word of a page as pdftotext places it: its box in points from the page's top-left corner.
struct PdfWord {
    int page = 0;  // from 0
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    std::string text;  // UTF-8
};
// Every word of the file in pdftotext's reading order, page by page; empty when the file cannot
// be read.
std::vector<PdfWord> PdfWords(const std::string& path);

}  // namespace kvtest
