/*
 * Wraps a platform menu made by the factory or passed in, and forwards each Show to it. Both
 * constructors go through the same null check, and MakeItems builds item lists whose ids can be
 * turned back into title positions.
 */
#include "Common/UI/KVContextMenu.h"

#include "Common/Core/KVException.h"
#include "Common/UI/KVContextMenuFactory.h"
#include "Common/UI/KVContextMenuImp.h"

namespace {

// Rejecting null here lets Show use mImp without a check.
std::unique_ptr<KVContextMenuImp> Checked(std::unique_ptr<KVContextMenuImp> imp) {
    if (!imp) throw KVException("The platform could not make a context menu", 0);
    return imp;
}

}  // namespace

KVContextMenu::KVContextMenu() : mImp(Checked(KVContextMenuFactory::GetInstance().CreateContextMenuImp())) {}

KVContextMenu::KVContextMenu(std::unique_ptr<KVContextMenuImp> imp) : mImp(Checked(std::move(imp))) {}

// Defined here because deleting through the unique_ptr needs the complete KVContextMenuImp, which
// the header only declares.
KVContextMenu::~KVContextMenu() = default;

KVContextMenuItem KVContextMenu::Show(const KVContextMenuItem::ItemList& items, KVGenericPoint<int> point,
                                      bool flag) {
    return mImp->Show(items, point, flag);
}

KVContextMenuItem::ItemList KVContextMenu::MakeItems(const std::vector<std::string>& titles) {
    return MakeItems(titles, {});
}

KVContextMenuItem::ItemList KVContextMenu::MakeItems(const std::vector<std::string>& titles,
                                                     const std::vector<bool>& marks) {
    // Two marks for three titles leave all three unmarked, so marks[i] is never read out of range.
    const bool useMarks = marks.size() == titles.size();
    KVContextMenuItem::ItemList items;
    items.reserve(titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const bool marked = useMarks && marks[i];
        // Position 0 gets id -2 and position 2 gets -4, so no id equals the empty item's 0.
        items.push_back(std::make_shared<KVContextMenuItem>(titles[i], ItemIDForPosition(static_cast<int>(i)),
                                                            true, marked));
    }
    return items;
}
