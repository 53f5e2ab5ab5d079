#include "panes/Print/KVScenePrinter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintDialog.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "script/Script/KVScript.h"

namespace {

// Outline rows on a page of the base layout.
constexpr int kOutlineRowsPerPage = 5;

}  // namespace

KVScenePrinter::KVScenePrinter(const KVPrintSpec& spec, const std::string& title, KVScript& script,
                               std::vector<int> selected)
    : KVPrintMgr(spec, script.GetOwner()),
      KVPrintObject(spec.CreatePrintContext(), title, 0),
      mScript(script),
      mSelected(std::move(selected)) {}

KVScenePrinter::~KVScenePrinter() = default;

bool KVScenePrinter::ShowPrintDialog() {
    const std::unique_ptr<KVPrintDialog> dialog =
        KVCommonDialogFactory::GetInstance().CreatePrintDialog(nullptr);
    return dialog && dialog->DoModal(GetPrintSpec(), GetPageCount());
}

bool KVScenePrinter::Print() {
    return KVPrintObject::Print();
}

int KVScenePrinter::GetItemsPerPage() const {
    return kOutlineRowsPerPage;
}

int KVScenePrinter::ItemsPerPage() const {
    return std::max(GetItemsPerPage(), 1);
}

int KVScenePrinter::GetPageCount() {
    const int items = static_cast<int>(GetItems().size());
    const int perPage = ItemsPerPage();
    return (items + perPage - 1) / perPage;
}

std::vector<int> KVScenePrinter::GetItems() const {
    const int count = mScript.GetSceneCount();
    std::vector<int> items;
    if (GetMode() != 0) {
        for (int index : mSelected)
            if (index >= 0 && index < count) items.push_back(index);
        return items;
    }
    items.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int index = 0; index < count; ++index) items.push_back(index);
    return items;
}

KVScenePrinter::Rect KVScenePrinter::GetPrintableRect(KVGraphics& graphics) {
    if (KVPrintFactory::TryGetInstance()) {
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

KVScenePrinter::Rect KVScenePrinter::CalcItemSize(KVGraphics& graphics) {
    const Rect printable = GetPrintableRect(graphics);
    return {printable.x + kPageMargin, printable.y + kPageMargin,
            std::max(printable.width - 2 * kPageMargin, 0), std::max(printable.height - 2 * kPageMargin, 0)};
}

KVScenePrinter::Rect KVScenePrinter::CalcItemRect(KVGraphics& graphics, int position) {
    const Rect area = CalcItemSize(graphics);
    const int height = area.height / ItemsPerPage();
    return {area.x, area.y + height * position, area.width, height};
}

bool KVScenePrinter::CanPrint() {
    mScript.UpdateSceneList();
    mItems = GetItems();
    return !mItems.empty();
}

bool KVScenePrinter::PrintPage(int pageIndex) {
    const std::size_t perPage = static_cast<std::size_t>(ItemsPerPage());
    const std::size_t first = static_cast<std::size_t>(pageIndex) * perPage;
    KVGraphics graphics = CreateGraphics();
    for (std::size_t position = 0; position < perPage && first + position < mItems.size(); ++position) {
        DrawItem(graphics, mItems[first + position], static_cast<int>(position));
    }
    return first + perPage >= mItems.size();
}
