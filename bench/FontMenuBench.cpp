// What the first opening of Format > Font costs: the menu is filled then, not at launch, with one
// item per installed font family (listing the families included), and with a long synthetic list
// of 3,000 families such as a machine with many fonts installed gives.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

#include "app/platform/Menus/KMFontMenu.h"

namespace {

// A font submenu as the menu bar makes it: the placeholder item that stands for every family.
void AddPlaceholder(QMenu& menu) {
    QAction* placeholder = menu.addAction(QStringLiteral("Courier Korvel"));
    placeholder->setData(KMFontMenu::kFontItemTag);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Show Fonts..."));
}

void BM_FontMenuFirstOpening(benchmark::State& state) {
    std::size_t items = 0;
    for (auto _ : state) {
        QMenu menu;
        AddPlaceholder(menu);
        KMFontMenu::BuildOnFirstShow(menu);
        // The menu is about to show for the first time.
        Q_EMIT menu.aboutToShow();
        items = static_cast<std::size_t>(menu.actions().size());
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_FontMenuFirstOpening)->Unit(benchmark::kMillisecond);

void BM_FontMenuFill3000Families(benchmark::State& state) {
    std::vector<std::string> families;
    for (int n = 0; n < 3000; ++n) families.push_back("Family " + std::to_string(n));
    for (auto _ : state) {
        QMenu menu;
        AddPlaceholder(menu);
        KMFontMenu::Rebuild(menu, families);
        benchmark::DoNotOptimize(menu.actions().size());
    }
}
BENCHMARK(BM_FontMenuFill3000Families)->Unit(benchmark::kMillisecond);

}  // namespace
