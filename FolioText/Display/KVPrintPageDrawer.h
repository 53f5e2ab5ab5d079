#pragma once
// KVPrintPageDrawer: draws one printed page of a text: the paper, the watermark and the text
// with its page decorations under the printing colour theme.

#include <memory>

#include "Common/Graphics/KVGeometry.h"

class KVFolioPrinterImp;
class KVFolioText;
class KVFontSpec;
class KVGraphics;
class KVPrintContextImp;
class KVString;
class KVWatermarkFitter;

namespace KVPrintPageDrawer {

// Where the paper takes the page colours of revisions: for output to a file (the context says
// so), or also for a picture of the page on screen, such as a print preview, whose context
// reports no file output.
enum class PageColors { kForFileOutput, kShown };

// A page printer from the installed KVFolioPrinterFactory, owned by the caller and meant for
// one page.
std::unique_ptr<KVFolioPrinterImp> CreateFolioPrinter();

// Draws the page that starts at offset (0 for the first page, then what the previous page
// answered) into the context's current page under the "Printing-Mode" theme: the paper, the
// text's watermark, then the text through the printer. The paper is white, or for a screenplay
// page of a coloured revision the revision's page colour where `colors` shows them. Answers
// whether text follows this page.
bool DrawPrintPage(KVFolioPrinterImp& printer, KVFolioText& text, KVPrintContextImp& context, int offset,
                   PageColors colors = PageColors::kForFileOutput);

// The watermark text drawn diagonally across the page rectangle (points), centred and as large
// as fits (at most 287 points, at least 19), in light grey bold Arial. Nothing for an empty text.
// The fitting is kept by the fitter (the shared one by default) for the next page.
void DrawWatermark(KVGraphics& graphics, const KVString& text, const KVGenericRect<int>& page);
// The watermark's font at the size fitted.
KVFontSpec WatermarkFont(int size);
void DrawWatermark(KVGraphics& graphics, const KVString& text, const KVGenericRect<int>& page,
                   KVWatermarkFitter& fitter);

}  // namespace KVPrintPageDrawer
