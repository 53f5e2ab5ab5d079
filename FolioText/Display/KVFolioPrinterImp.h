#pragma once
// KVFolioPrinterImp: the platform's drawer of one printed page of a text.

class KVFolioText;
class KVPrintContextImp;

// Made through KVFolioPrinterFactory for one page and deleted after it: while it lives the
// process-wide printing flag is set.
class KVFolioPrinterImp {
public:
    KVFolioPrinterImp() = default;
    KVFolioPrinterImp(const KVFolioPrinterImp&) = delete;
    KVFolioPrinterImp& operator=(const KVFolioPrinterImp&) = delete;
    virtual ~KVFolioPrinterImp() = default;

    // Draws the page of the text that starts at offset into the context's current page; answers
    // 0 when the page reached the end of the text, otherwise the offset where drawing stopped.
    virtual int PrintPage(KVFolioText& text, KVPrintContextImp& context, int offset) = 0;
};
