#pragma once
// KVDocumentMarginsPage: the margins and paper of a paged text, as the page layout window edits them.

#include <string>

class KVMultiPageText;

// The window answers the four margins (whole points) and the paper name; Save applies them to
// the text, lays it out again and checks the header and footer margins against the printable
// area of the default printer's page. Main thread only.
class KVDocumentMarginsPage {
public:
    // Over the text (not owned; it outlives the page).
    explicit KVDocumentMarginsPage(KVMultiPageText& text) : mText(text) {}
    virtual ~KVDocumentMarginsPage() = default;
    KVDocumentMarginsPage(const KVDocumentMarginsPage&) = delete;
    KVDocumentMarginsPage& operator=(const KVDocumentMarginsPage&) = delete;

    virtual int GetTopMargin() const = 0;
    virtual int GetBottomMargin() const = 0;
    virtual int GetHeaderMargin() const = 0;
    virtual int GetFooterMargin() const = 0;
    // Empty when no paper is chosen: the text then takes its default paper.
    virtual std::string GetPaperName() const = 0;

    KVMultiPageText& GetText() const { return mText; }

    // The margins, then the paper; posts "Page Size has changed" from the text; marks the whole
    // text for a new layout (done once, when the pages are next asked for); then the header and
    // footer margin check (skipped without a print factory).
    void Save();

private:
    KVMultiPageText& mText;
};
