#pragma once
// KVScenePrinter: the print manager and print job of a script's scene items.

#include <string>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Print/KVPrintMgr.h"
#include "Common/Print/KVPrintObject.h"

class KVGraphics;
class KVScript;

// Prints the scenes of one script as items laid out on pages: each page shares one area
// (CalcItemSize) among GetItemsPerPage items, stacked one under the other unless a subclass places
// them otherwise (CalcItemRect), and each item is drawn by the subclass. The items are the scene
// indices the caller chose when the job prints the selection only (a mode other than 0), else
// every scene of the script; indices the script has no scene for are left out. The job's
// print context shares the print settings, so paper set on them before printing applies to it.
// Made on the stack for one print, run once (PrintWithDialog), destroyed.
class KVScenePrinter : public KVPrintMgr, public KVPrintObject {
public:
    using Rect = KVGenericRect<int>;

    // Margin (points) the base area keeps from the printable rectangle on every side.
    static constexpr int kPageMargin = 36;

    // The script (borrowed) outlives the printer; `title` names the job; `selected` is the scene
    // indices the caller's pane has selected.
    KVScenePrinter(const KVPrintSpec& spec, const std::string& title, KVScript& script,
                   std::vector<int> selected);
    ~KVScenePrinter() override;

    // The common dialog factory's print dialog (no document of its own: the job is not the
    // document's pages), told the job's page count.
    bool ShowPrintDialog() override;
    // Prints the items; false when there was nothing to print or a failure (told to the user).
    bool Print() override;

    // The number of sheets the items fill.
    int GetPageCount() override;

    // Whether the items are drawn on a grey background; the base answers no.
    virtual bool IsGreyBackground() const { return false; }
    // How many items share a page; the base puts 5 outline rows on a page.
    virtual int GetItemsPerPage() const;
    // The rectangle the items of one page share: the printable rectangle of the job's paper
    // inset by kPageMargin.
    virtual Rect CalcItemSize(KVGraphics& graphics);
    // The place of the item at `position` (from 0) on its page: the base stacks GetItemsPerPage
    // rows of equal height (integer division) in CalcItemSize.
    virtual Rect CalcItemRect(KVGraphics& graphics, int position);
    // Draws the scene `item` (a scene index) at `position` on the current page.
    virtual void DrawItem(KVGraphics& graphics, int item, int position) = 0;

    // The scene indices the job prints, in order.
    std::vector<int> GetItems() const;
    KVScript& GetScript() const { return mScript; }

protected:
    // The printable rectangle of the job's paper (points, from the paper's top-left corner); the
    // graphics' bounds when no print area can be asked.
    Rect GetPrintableRect(KVGraphics& graphics);

    // Fixes the items from the current scene list; false when there are none.
    bool CanPrint() override;
    bool PrintPage(int pageIndex) override;

private:
    // At least one item a page, whatever a subclass answers.
    int ItemsPerPage() const;

    KVScript& mScript;
    std::vector<int> mSelected;
    std::vector<int> mItems;  // fixed when the job starts
};
