#pragma once
// KVPageLayoutSheet: what the page layout window edits of one document, and its OK.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "FolioText/Display/StShowPagesInSpeedView.h"
#include "dialogs/PageLayout/KVDocOptionsDataTransfer.h"
#include "dialogs/PageLayout/KVMarginStepper.h"
#include "dialogs/PageLayout/KVPageLayoutColors.h"

class KVFolioDocument;
class KVMultiPageText;

// The page view switch the sheet holds: a text in speed view (all margins 0) shows its real
// margins while the sheet is up, and goes back to speed view when it ends.
using KVPageViewSwitcher = StShowPagesInSpeedView;

// Made when the window opens: the text is put in page view and the three tabs are loaded from it
// (margins and paper; colours; line spacing, smart quotes and the dialogue break). Nothing reaches
// the document before Apply (OK); dropping the sheet without it (Cancel) changes nothing and
// leaves the document unmodified. No undo is recorded. Main thread only.
class KVPageLayoutSheet {
public:
    enum Margin { kTop, kBottom, kHeader, kFooter, kMarginCount };

    // Over the document's paged text; the document (not owned) outlives the sheet and has one.
    explicit KVPageLayoutSheet(KVFolioDocument& document);
    ~KVPageLayoutSheet();
    KVPageLayoutSheet(const KVPageLayoutSheet&) = delete;
    KVPageLayoutSheet& operator=(const KVPageLayoutSheet&) = delete;

    // Whether the document has a paged text the sheet can edit.
    static bool CanEdit(const KVFolioDocument& document);
    // The paper pop-up's titles, in the paper table's order.
    static std::vector<std::string> GetPaperNames();

    KVFolioDocument& GetDocument() const { return mDocument; }
    KVMultiPageText& GetText() const { return mText; }
    KVMarginStepper& GetMargin(Margin margin) { return mMargins[margin]; }
    const KVMarginStepper& GetMargin(Margin margin) const { return mMargins[margin]; }
    // The chosen paper; empty for none (the text then takes its default paper).
    std::string paperName;
    KVPageLayoutColors colors;
    KVDocOptionsDataTransfer options;

    // Saves the margins, the colours and the options in that order under one update scope,
    // marks the document modified.
    void Apply();

private:
    KVFolioDocument& mDocument;
    KVMultiPageText& mText;
    std::unique_ptr<KVPageViewSwitcher> mSwitcher;
    std::array<KVMarginStepper, kMarginCount> mMargins;
};
