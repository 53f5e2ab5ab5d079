// Validating a script window's whole menu bar once, every item of every menu and submenu as their
// showing does, with the whole reference screenplay selected and the focus in its text: the
// Format menu's items go through the text view's validation table to the text's command handler,
// its colour submenus filled with the colour list as their delegates fill them. The target is
// under 1 ms at 1,240 scenes.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVValidationPass.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "app/platform/Windows/KMFormatMenu.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "bench/BenchProgram.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Commands/KVEditingCommandMaker.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

namespace {

// The colour list between the submenu's first colour item and its "Custom..." item.
void FillColorMenu(QMenu& menu, std::int32_t itemID, std::int32_t customID) {
    menu.clear();
    for (const KVColorMenuMgr::NamedColor& color : KVColorMenuMgr::GetNamedColors()) {
        QAction* item = menu.addAction(QString::fromStdString(color.name));
        item->setData(itemID);
        item->setProperty(KMCommandSender::kColorCommandProperty, color.commandID);
    }
    menu.addAction(QString::fromUtf8(KVColorMenuMgr::kCustomTitle))->setData(customID);
}

int CountItems(const QMenu& menu) {
    int count = 0;
    for (const QAction* action : menu.actions())
        count += action->menu() ? CountItems(*action->menu()) : (action->data().isValid() ? 1 : 0);
    return count;
}

void BM_ValidateWholeMenuBarWithWholeScriptSelected(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    KVEditingCommandMaker::Install();
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
    KorvelBench::FillNewScript(*controller.GetKVSPDocument(),
                               KorvelBench::ReferenceScript(static_cast<int>(state.range(0))));
    KVNotificationCenter::GetInstance().Perform();
    controller.ShowWindow();
    KMFolioTextView& view = *controller.GetTextView();
    view.setFocus(Qt::OtherFocusReason);
    for (int pass = 0; pass < 20; ++pass) QApplication::processEvents();
    const int size = controller.GetKVSPDocument()->GetText()->GetTextSize();
    view.GetTextDisplay()->SetSelection(KVRangeSpec(0, size), false);

    QMenu& format = *KMScriptMenuBar::FindMenu(controller.GetMenuBar(), KMMenuTag::kFormat);
    FillColorMenu(*KMFormatMenu::FindSubmenu(format, KMTextCommandIDs::kTextColorMenu),
                  KMTextCommandIDs::kTextColorItem, KMTextCommandIDs::kCustomTextColor);
    FillColorMenu(*KMFormatMenu::FindSubmenu(format, KMTextCommandIDs::kHighlightColorMenu),
                  KMTextCommandIDs::kHighlightColorItem, KMTextCommandIDs::kCustomHighlightColor);

    KMCommandValidation validation;
    for (auto _ : state) validation.ValidateMenuBar(controller.GetMenuBar());
    int items = 0;
    int enabled = 0;
    for (QAction* action : controller.GetMenuBar().actions())
        if (QMenu* menu = action->menu()) items += CountItems(*menu);
    for (QAction* action : format.findChildren<QAction*>()) enabled += action->isEnabled() ? 1 : 0;
    state.counters["items"] = items;
    state.counters["format_enabled"] = enabled;
    state.counters["selected"] = size;

    KorvelBench::CloseEveryDocument();
}

}  // namespace

BENCHMARK(BM_ValidateWholeMenuBarWithWholeScriptSelected)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

namespace {

// What the text command handler reads for each style, font, size and colour item: the format of
// the selection's first 10,000 characters (the reference script, whole selection). Within one
// validation pass the text answers a range read again from its first read.
void BM_SelectionFontDescForValidation(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    KVEditingCommandMaker::Install();
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KorvelBench::FillNewScript(*document, KorvelBench::ReferenceScript(static_cast<int>(state.range(0))));
    KVNotificationCenter::GetInstance().Perform();
    KVSPText& text = *document->GetText();
    // range(1): the reads of one menu-bar pass (a style, font, size or colour item each), all
    // inside one validation pass as the menus validate them.
    const int reads = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const KVValidationPass pass;
        for (int read = 0; read < reads; ++read)
            benchmark::DoNotOptimize(text.GetFontDesc(KVRangeSpec(0, 10000)));
    }
    document.reset();
    KVNotificationCenter::GetInstance().Perform();
}

}  // namespace

BENCHMARK(BM_SelectionFontDescForValidation)
    ->Args({124, 1})
    ->Args({1240, 1})
    ->Args({1240, 56})
    ->Unit(benchmark::kMicrosecond);
