#pragma once
// KVPrintPageDrawer: draws one printed page of a text: the paper, the watermark and the text
// with its page decorations under the printing colour theme.

#include <memory>

#include "Common/Graphics/KVGeometry.h"

class KVFolioPrinterImp;
class KVFolioText;
class KVGraphics;
class KVPrintContextImp;
class KVString;

namespace KVPrintPageDrawer {

// A page printer from the installed KVFolioPrinterFactory, owned by the caller and meant for
// one page.
std::unique_ptr<KVFolioPrinterImp> CreateFolioPrinter();

// Draws the page that starts at offset (0 for the first page, then what the previous page
// answered) into the context's current page: white paper, the text's watermark, then the text
// through the printer with the "Printing-Mode" theme. Answers whether text follows this page.
bool DrawPrintPage(KVFolioPrinterImp& printer, KVFolioText& text, KVPrintContextImp& context, int offset);

// The watermark text drawn diagonally across the page rectangle (points), centred and as large
// as fits (at most 287 points, at least 19), in light grey bold Arial. Nothing for an empty text.
void DrawWatermark(KVGraphics& graphics, const KVString& text, const KVGenericRect<int>& page);

}  // namespace KVPrintPageDrawer
