#pragma once
// KVPrintObject: base of a print job that prints one document page by page.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Common/Print/KVPrintContext.h"

class KVGraphics;
class KVProgressUpdater;

// Runs the page loop of one document into a print context: begins the document under the title,
// prints pages from index 0 until the subclass answers that a page was the last or the page
// count is reached, with a progress display ("Printing" resource 65028, a space and the job's
// description) and ends the document. Any failure (the document cannot begin, a page throws,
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

    // When the subclass has something to print: begins the document, prints the pages and ends
    // the document. True when all of it succeeded; false when nothing was selected or a step
    // failed (a failure has been told to the user).
    bool Print();

    // The context's graphics for the current page.
    KVGraphics CreateGraphics();

    const std::string& GetTitle() const { return mTitle; }
    const KVPrintContext& GetPrintContext() const { return mContext; }
    std::int32_t GetMode() const { return mMode; }

    // The localized description of the job, shown after "Printing" in the progress display.
    virtual std::string GetDescription() = 0;
    // The number of progress steps (the pages); the loop prints at most this many pages (at
    // least one).
    virtual int GetPageCount() = 0;

protected:
    // Subclasses that learn their mode after construction (a dialog read later) store it here.
    void SetMode(std::int32_t mode) { mMode = mode; }

    // The progress display of one page loop; silent when the platform has none.
    class Progress {
    public:
        Progress(const std::string& caption, int total);
        ~Progress();
        Progress(const Progress&) = delete;
        Progress& operator=(const Progress&) = delete;
        void Update(int step);

    private:
        std::unique_ptr<KVProgressUpdater> mUpdater;
    };

    // False keeps Print from beginning a document at all (nothing selected, or a selection
    // that could not be read and has been told to the user). The base prints.
    virtual bool CanPrint() { return true; }
    // The progress display, BeginPrinting, PrintPagesInOrder, then the progress ended and
    // EndPrinting whatever happened; false when a page failed (the user has been told).
    virtual bool PrintPages();
    virtual void BeginPrinting() {}
    virtual void EndPrinting() {}
    // The sheets of the job in order; the base runs PrintPageLoop from step 0.
    virtual void PrintPagesInOrder(Progress& progress);
    // Page counter 0, 1, ... through PrintPage until it answers done (or the page count is
    // reached), each in a sheet of its own; progress step firstStep + counter + 1 after each.
    void PrintPageLoop(Progress& progress, int firstStep);
    // One sheet of the context around `draw`; answers what `draw` answers.
    bool PrintSheet(const std::function<bool()>& draw);
    // Draws page counter `pageIndex` (from 0); true when no page is left.
    virtual bool PrintPage(int pageIndex) = 0;

private:
    std::string ProgressCaption();
    void ClosePageLeftOpen();

    std::string mTitle;
    KVPrintContext mContext;
    std::int32_t mMode;
    bool mPageOpen = false;
};
