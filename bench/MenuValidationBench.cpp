// Validating a script window's whole menu bar and a toolbar of its view commands once, with the
// reference screenplay in the window and the focus in its text: every item asks the responder
// chain from the text view through its controller and the window to the application (what opening
// every menu costs; a key no longer pays it). The target is under 1 ms at 1,240 scenes. And what a
// key costs the menus before Qt matches it: the items it may name validated (a Ctrl key), or none
// (a typed character).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>

#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "bench/BenchProgram.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Commands/KVEditingCommandMaker.h"
#include "script/Document/KVSPDocument.h"

namespace {

// The view commands a script window's toolbar carries.
constexpr int kToolbarCommands[] = {7102,
                                    50309,
                                    50308,
                                    7103,
                                    1703,
                                    1705,
                                    50305,
                                    50304,
                                    50306,
                                    50307,
                                    KVZoomSteps::kZoomInCommand,
                                    KVZoomSteps::kZoomOutCommand};

void BM_ValidateMenuBarAndToolbar(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    KVEditingCommandMaker::Install();
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
    KorvelBench::FillNewScript(*controller.GetKVSPDocument(),
                               KorvelBench::ReferenceScript(static_cast<int>(state.range(0))));
    KVNotificationCenter::GetInstance().Perform();
    auto* toolbar = new QToolBar(controller.GetWindow());
    for (int id : kToolbarCommands) toolbar->addAction(QString::number(id))->setData(id);
    controller.GetWindow()->addToolBar(toolbar);
    controller.ShowWindow();
    controller.GetTextView()->setFocus(Qt::OtherFocusReason);
    for (int pass = 0; pass < 20; ++pass) QApplication::processEvents();

    KMCommandValidation validation;
    validation.WatchToolbar(*toolbar);
    for (auto _ : state) {
        validation.ValidateMenuBar(controller.GetMenuBar());
        validation.RefreshToolbars();
    }
    int enabled = 0;
    for (QAction* action : toolbar->actions()) enabled += action->isEnabled() ? 1 : 0;
    state.counters["toolbar_enabled"] = enabled;

    KorvelBench::CloseEveryDocument();
}

}  // namespace

// The window's menus watched as the program's are; `key` pressed in its text.
void KeyValidation(benchmark::State& state, Qt::Key pressed, Qt::KeyboardModifiers modifiers,
                   const QString& text) {
    const QKeyEvent key(QEvent::ShortcutOverride, pressed, modifiers, text);
    const KorvelBench::BenchEngineScope engine;
    KVEditingCommandMaker::Install();
    KMCommandValidation validation;
    validation.MakeWindowsValidation();
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
    KorvelBench::FillNewScript(*controller.GetKVSPDocument(),
                               KorvelBench::ReferenceScript(static_cast<int>(state.range(0))));
    KVNotificationCenter::GetInstance().Perform();
    controller.ShowWindow();
    KMFolioTextView& view = *controller.GetTextView();
    view.setFocus(Qt::OtherFocusReason);
    for (int pass = 0; pass < 20; ++pass) QApplication::processEvents();
    int items = 0;
    for (auto _ : state) items = validation.ValidateKeyItems(key, view);
    state.counters["items_validated"] = items;
    KorvelBench::CloseEveryDocument();
}

void BM_CtrlKeyValidatesTheItemsItNames(benchmark::State& state) {
    KeyValidation(state, Qt::Key_S, Qt::ControlModifier, QString());
}

void BM_TypedKeyValidatesNoItem(benchmark::State& state) {
    KeyValidation(state, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
}

BENCHMARK(BM_ValidateMenuBarAndToolbar)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlKeyValidatesTheItemsItNames)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypedKeyValidatesNoItem)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);
