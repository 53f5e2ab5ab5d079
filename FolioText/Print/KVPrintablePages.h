#pragma once
// KVPrintablePages: the steps every print job takes with its page selection.

class KVFolioText;
class KVPageNavigator;
class KVPrintContextImp;

namespace KVPrintablePages {

// Whether the range text could not be read; its error text has then been told to the user (a
// typo must not print some other set of pages).
bool ReportUnreadableRange(const KVPageNavigator& pages);
// The first character of page `page` of the text (UTF-16 offset), as laid out.
int GetPageStart(KVFolioText& text, int page);
// Draws the current page of the selection into the context's current page through the page
// drawer and moves the selection on; true when no selected page is left.
bool PrintCurrentPage(KVFolioText& text, KVPageNavigator& pages, KVPrintContextImp& context);

}  // namespace KVPrintablePages
