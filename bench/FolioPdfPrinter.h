#pragma once
// Prints a text into a PDF file page by page as the application's print jobs do: each page from
// the offset where the text's laid-out page starts, drawn by the platform's page printer (paper,
// watermark, the text with its page decorations, headers and footers). Needs a Qt GUI
// application (the glyphs are drawn with the application's registered fonts).

#include <QString>

#include <functional>
#include <vector>

class KVFolioText;

namespace KorvelBench {

// Installs the platform's text page printer and the engine port of its graphics, when they are
// not installed yet.
void InstallFolioPrinting();

// Prints every page of the text into the file at path (US letter); answers the start offset of
// each printed page, or nothing when the file could not be written. beforePage (may be empty) is
// called with each page's index before the page is printed.
std::vector<int> PrintTextToPdf(KVFolioText& text, const QString& path,
                                const std::function<void(int page)>& beforePage = {});

}  // namespace KorvelBench
