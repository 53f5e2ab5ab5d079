#pragma once
// KVPrintObject: base of a print job that prints one document page by page.

#include <cstdint>
#include <string>

#include "Common/Print/KVPrintContext.h"

class KVGraphics;

// Runs the page loop of one document into a print context: begins the document under the title,
// prints pages from index 0 until the subclass answers that a page was the last or the page
// count is reached, with a progress display ("Printing" resource 65028, a space and the
// progress title) and ends the document. Any failure (the document cannot begin, a page throws,
// the output cannot be completed) is told to the user through KVPrintErrorReporter and answered
// as false; a failed assertion is a bug and goes on to the caller untold. Made per document,
// printed once, destroyed.
class KVPrintObject {
public:
    // Numeric string resource of the progress caption's first word.
    static constexpr std::int32_t kProgressCaptionResource = 65028;

    // `title` is the job name (UTF-8); `mode` is the subclass's own (text printers pass 0).
    KVPrintObject(const KVPrintContext& context, const std::string& title, std::int32_t mode);
    KVPrintObject(const KVPrintObject&) = delete;
    KVPrintObject& operator=(const KVPrintObject&) = delete;
    virtual ~KVPrintObject();

    // Begins the document, prints the pages and ends the document; true when all of it
    // succeeded.
    bool Print();

    // The context's graphics for the current page.
    KVGraphics CreateGraphics();

    const std::string& GetTitle() const { return mTitle; }
    const KVPrintContext& GetPrintContext() const { return mContext; }
    std::int32_t GetMode() const { return mMode; }

protected:
    // The page loop with progress; false when a page failed (the user has been told).
    virtual bool PrintPages();
    virtual void BeginPrinting() {}
    virtual void EndPrinting() {}
    // Draws page `pageIndex` (from 0); true when it was the last page.
    virtual bool PrintPage(int pageIndex) = 0;
    virtual std::string GetProgressTitle() = 0;
    // The number of pages; the loop prints at most this many (at least one).
    virtual int GetPageCount() = 0;

private:
    std::string ProgressCaption();

    std::string mTitle;
    KVPrintContext mContext;
    std::int32_t mMode;
};
