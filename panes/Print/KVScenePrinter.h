#pragma once
// KVScenePrinter: the print manager and print job of a script's scene items.

#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Print/KVPrintMgr.h"
#include "Common/Print/KVPrintObject.h"

class KVGraphics;
class KVScript;

// Prints the scenes of one script as items on pages. Each page has a header line (the job's
// title on the left, "Page" and the page number on the right) at the top of its content
// rectangle (the page half an inch in on every side) and below it the items rectangle, which
// GetItemsPerPage items share; the subclass places and draws each item. The items are the scene
// indices the caller chose when the job prints the selection only (a mode other than 0), in
// ascending order, else every scene of the script; indices the script has no scene for are left
// out. The items are fixed when the job starts, before the pages are counted, so that the count
// and the pages agree. Made on the stack for one print, run once, destroyed.
class KVScenePrinter : public KVPrintMgr, public KVPrintObject {
public:
    using Rect = KVGenericRect<int>;

    // Points between the page and the content rectangle on every side.
    static constexpr int kPageMargin = 36;
    // The header's page label, before the page number.
    static constexpr const char* kPageLabel = "Page ";
    // The grey of a background drawn behind the items.
    static constexpr KVColor kBackgroundGrey{49344, 49344, 49344};

    // The script (borrowed) outlives the printer; `title` names the job; `selected` is the scene
    // indices the caller's pane has selected, in any order.
    KVScenePrinter(const KVPrintSpec& spec, const std::string& title, KVScript& script,
                   std::vector<int> selected);
    ~KVScenePrinter() override;

    // The common dialog factory's print dialog, told the job's page count.
    bool ShowPrintDialog() override;
    // Prints the items; false when there was nothing to print or a failure (told to the user).
    bool Print() override;

    // The number of sheets the items fill.
    int GetPageCount() override;

    // Whether the items rectangle is filled grey before the items are drawn; the base answers no.
    virtual bool DrawsBackground() const { return false; }
    // How many items share a page; never less than 1 is used.
    virtual int GetItemsPerPage() = 0;
    // Called before each page is drawn; nothing in the base.
    virtual void PreparePage(KVGraphics& graphics);
    // The rectangle the items of one page share: the base's items rectangle.
    virtual Rect CalcItemSize(KVGraphics& graphics);
    // Draws the scene `item` (a scene index) at `position` (from 0) on the current page.
    virtual void DrawItem(KVGraphics& graphics, int item, int position) = 0;

    // The page half an inch in on each side: the printable rectangle, taken as centred on the
    // paper, widened back to the paper and inset by kPageMargin.
    Rect GetContentRect(KVGraphics& graphics);
    // "Courier Korvel" (the application's default font) at 10 points, plain.
    static KVFontSpec GetHeaderFont();
    // The content rectangle's top line, as high as the header font (no leading).
    Rect GetHeaderRect(KVGraphics& graphics);
    // The content rectangle below the header line.
    Rect GetItemsRect(KVGraphics& graphics);
    void DrawPageHeader(int page, KVGraphics& graphics);
    void DrawBackground(KVGraphics& graphics);
    // The items of the page (from 0), in order.
    std::vector<int> GetScenesOnPage(int page);

    // Whether the job prints the selected scenes only (the print dialog's choice); off at first.
    void SetSelectionOnly(bool on) { SetMode(on ? 1 : 0); }
    bool IsSelectionOnly() const { return GetMode() != 0; }

    // The scene indices the job prints, in order, as the script now stands.
    std::vector<int> GetItems() const;
    KVScript& GetScript() const { return mScript; }

protected:
    // The graphics, or an offscreen one when the graphics has no page to measure fonts on.
    static KVGraphics MeasuringGraphics(KVGraphics& graphics);
    // The printable rectangle of the job's paper (points, from the paper's top-left corner); the
    // graphics' bounds when no print area can be asked.
    Rect GetPrintableRect(KVGraphics& graphics);

    // Fixes the items from the current scene list; false when there are none.
    bool CanPrint() override;
    bool PrintPage(int pageIndex) override;

private:
    // At least one item a page, whatever a subclass answers.
    int ItemsPerPage();
    // The items of the job: fixed while it prints, else as the script now stands.
    const std::vector<int>& Items();

    KVScript& mScript;
    std::vector<int> mSelected;  // ascending, each once
    std::vector<int> mItems;     // fixed when the job starts
    bool mItemsFixed = false;
};
