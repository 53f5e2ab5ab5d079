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

// A word as pdftotext -bbox places it: its text, and its box in points from the page's top-left
// corner, as tall as its font's ascent and descent at the size it is set in.
struct PdfWord {
    std::string text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};
// The words of every page, in order; empty when the file cannot be read.
std::vector<std::vector<PdfWord>> PdfPageWords(const std::string& path);

}  // namespace kvtest
