#include "platform/Folio/KMFolioPrinter.h"

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintContextImp.h"
#include "FolioText/Text/KVFolioText.h"

int KMFolioPrinter::PrintPage(KVFolioText& text, KVPrintContextImp& context, int offset) {
    // A text's pages are whole sheets with their margins inside: the page goes onto the paper,
    // logical (0, 0) at its top-left corner.
    KVGraphics graphics = context.CreateGraphics();
    graphics.SetOrigin(context.GetPageOrigin());
    return text.PrintPage(graphics, context.GetPaperRect(), offset);
}
