/*
 * Turns a script's scenes into numbered pages. CanPrint refreshes the scene list and freezes the
 * item list; PrintPage then draws a page in layers, cutting its share of that list with
 * GetScenesOnPage and handing each scene to the subclass's DrawItem. The rectangles build on one
 * another, from printable area to content, header and items. Page count and page slices both rest
 * on Items and ItemsPerPage, so a subclass must keep GetItemsPerPage steady during a job.
 */
#include "panes/Print/KVScenePrinter.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintDialog.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "script/Script/KVScript.h"

namespace {

constexpr int kHeaderFontSize = 10;

// The set both sorts and drops duplicates: {5, 2, 5} becomes {2, 5}, so a scene selected twice
// prints once.
std::vector<int> Ascending(std::vector<int> indices) {
    const std::set<int> sorted(indices.begin(), indices.end());
    return {sorted.begin(), sorted.end()};
}

}  // namespace

KVScenePrinter::KVScenePrinter(const KVPrintSpec& spec, const std::string& title, KVScript& script,
                               std::vector<int> selected)
    : KVPrintMgr(spec, script.GetOwner()),
      KVPrintObject(spec.CreatePrintContext(), title, 0),
      mScript(script),
      mSelected(Ascending(std::move(selected))) {}

KVScenePrinter::~KVScenePrinter() = default;

bool KVScenePrinter::ShowPrintDialog() {
    const std::unique_ptr<KVPrintDialog> dialog =
        KVCommonDialogFactory::GetInstance().CreatePrintDialog(nullptr);
    // The count is worked out before the dialog runs, hence with the mode as it stood before the
    // user's choice. Without a dialog the answer is false.
    return dialog && dialog->DoModal(GetPrintSpec(), GetPageCount());
}

bool KVScenePrinter::Print() {
    const bool printed = KVPrintObject::Print();
    // From here on the items follow the script again, so a later page count isn't tied to the
    // finished job.
    mItemsFixed = false;
    return printed;
}

void KVScenePrinter::PreparePage(KVGraphics&) {}

int KVScenePrinter::ItemsPerPage() {
    return std::max(GetItemsPerPage(), 1);
}

const std::vector<int>& KVScenePrinter::Items() {
    // Outside a job the list is rebuilt on every call, which overwrites what an earlier returned
    // reference shows.
    if (!mItemsFixed) mItems = GetItems();
    return mItems;
}

int KVScenePrinter::GetPageCount() {
    const int items = static_cast<int>(Items().size());
    const int perPage = ItemsPerPage();
    // Rounds up, so a partly filled last page counts: 7 items at 3 a page give (7 + 2) / 3 = 3. No
    // items give 0 pages.
    return (items + perPage - 1) / perPage;
}

std::vector<int> KVScenePrinter::GetItems() const {
    const int count = mScript.GetSceneCount();
    std::vector<int> items;
    if (GetMode() != 0) {
        // Indices are checked here rather than in the constructor because the scene count may have
        // changed since: with 6 scenes, {0, 4, 9} gives {0, 4}.
        for (int index : mSelected)
            if (index >= 0 && index < count) items.push_back(index);
        return items;
    }
    items.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int index = 0; index < count; ++index) items.push_back(index);
    return items;
}

std::vector<int> KVScenePrinter::GetScenesOnPage(int page) {
    const std::vector<int>& items = Items();
    const std::size_t perPage = static_cast<std::size_t>(ItemsPerPage());
    const std::size_t first = static_cast<std::size_t>(std::max(page, 0)) * perPage;
    // A page past the end is empty; without this test the iterators below would run beyond the
    // list. With 7 items at 3 a page, page 2 starts at 6 and ends at min(9, 7), so it holds one
    // item.
    if (first >= items.size()) return {};
    const std::size_t last = std::min(first + perPage, items.size());
    return {items.begin() + static_cast<std::ptrdiff_t>(first),
            items.begin() + static_cast<std::ptrdiff_t>(last)};
}

KVScenePrinter::Rect KVScenePrinter::GetPrintableRect(KVGraphics& graphics) {
    if (KVPrintFactory::TryGetInstance()) {
        // Handlers are tried in order, so KVAssert stands first to be passed on, while other
        // KVExceptions lead to the graphics' bounds.
        try {
            KVPrintAreaInfo area;
            return area.GetContextImageableRect(GetPrintContext());
        } catch (const KVAssert&) {
            throw;
        } catch (const KVException&) {
            // The factory makes no print area: the paper as drawn is all there is to go by.
        }
    }
    return graphics.GetBounds();
}

KVScenePrinter::Rect KVScenePrinter::GetContentRect(KVGraphics& graphics) {
    const Rect page = GetPrintableRect(graphics);
    // Adding the left offset twice restores the paper's width: x 18 and width 576 give 612, hence
    // a content x of 36 and width of 540. A negative extent of -612 starts at -576 with the same
    // width of 540.
    const int width = page.width + 2 * page.x;
    const int height = page.height + 2 * page.y;
    return {std::min(width, 0) + kPageMargin, std::min(height, 0) + kPageMargin,
            std::max(std::abs(width) - 2 * kPageMargin, 0), std::max(std::abs(height) - 2 * kPageMargin, 0)};
}

KVFontSpec KVScenePrinter::GetHeaderFont() {
    return KVFontSpec(KVFontSpec::GetDefaultFontName(), kHeaderFontSize, 0, KVColor::Black, KVColor::White);
}

KVGraphics KVScenePrinter::MeasuringGraphics(KVGraphics& graphics) {
    if (graphics.GetFontMetrics(GetHeaderFont()).GetHeight() > 0) return graphics;
    // A context without a page (asked before the job begins) measures nothing: fonts are then
    // measured offscreen, in points as on the page.
    if (std::unique_ptr<KVGraphics> offscreen = KVGraphics::CreateOffscreen()) return *offscreen;
    return graphics;
}

KVScenePrinter::Rect KVScenePrinter::GetHeaderRect(KVGraphics& graphics) {
    const Rect content = GetContentRect(graphics);
    // Capped at the content height, so the items rectangle below never gets a negative height.
    const int line =
        std::min(MeasuringGraphics(graphics).GetFontMetrics(GetHeaderFont()).GetHeight(), content.height);
    return {content.x, content.y, content.width, std::max(line, 0)};
}

KVScenePrinter::Rect KVScenePrinter::GetItemsRect(KVGraphics& graphics) {
    const Rect content = GetContentRect(graphics);
    const int line = GetHeaderRect(graphics).height;
    return {content.x, content.y + line, content.width, content.height - line};
}

KVScenePrinter::Rect KVScenePrinter::CalcItemSize(KVGraphics& graphics) {
    return GetItemsRect(graphics);
}

void KVScenePrinter::DrawPageHeader(int page, KVGraphics& graphics) {
    const Rect header = GetHeaderRect(graphics);
    const int half = header.width / 2;
    const KVFontSpec font = GetHeaderFont();
    graphics.DrawTextInRect(KVString(GetTitle()), {header.x, header.y, half, header.height},
                            KVParagraphSpec::kAlignLeft, font, true);
    graphics.DrawTextInRect(KVString(kPageLabel + std::to_string(page + 1)),
                            {header.x + half, header.y, header.width - half, header.height},
                            KVParagraphSpec::kAlignRight, font, true);
}

void KVScenePrinter::DrawBackground(KVGraphics& graphics) {
    graphics.DrawRect(GetItemsRect(graphics), KVPen(kBackgroundGrey), KVBrush(kBackgroundGrey));
}

bool KVScenePrinter::CanPrint() {
    // Has to precede GetItems, which reads the scene count. An override of CanPrint must still
    // call this one, or the items stay unfixed during the job.
    mScript.UpdateSceneList();
    mItems = GetItems();
    mItemsFixed = true;
    return !mItems.empty();
}

bool KVScenePrinter::PrintPage(int pageIndex) {
    KVGraphics graphics = CreateGraphics();
    PreparePage(graphics);
    // The grey goes down first, since it would cover items drawn before it.
    if (DrawsBackground()) DrawBackground(graphics);
    DrawPageHeader(pageIndex, graphics);
    const std::vector<int> scenes = GetScenesOnPage(pageIndex);
    for (std::size_t position = 0; position < scenes.size(); ++position)
        DrawItem(graphics, scenes[position], static_cast<int>(position));
    // True on the last page: with 3 pages, at index 2.
    return pageIndex >= GetPageCount() - 1;
}
