#pragma once
// The program's own script window for the benchmarks, as a writer has it: the program's assembly
// (KMApplicationParts), the script parts its application object installs as it starts (the boards,
// the tag manager), a new screenplay filled with the reference screenplay, its window shown under the
// offscreen platform, with the story map strip and the navigator on its Scenes tab when asked,
// and the caret in the middle of the longest Dialogue of the script's middle third. Made within a
// BenchProgram's lifetime.

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextProcessor.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVNavigator.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Boards/KMStoryMapStrip.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "bench/BenchProgram.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "navigator/Window/KVRebuildNavigator.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVItem.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace KorvelBench {

// The deferred notifications, then the events and paints they cause.
inline void Settle() {
    KVNotificationCenter::GetInstance().Perform();
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// What the program's timers do once the writer pauses: the script's own periodic pass (the cast
// lists of the scenes typed in, the navigator's refresh request), then the periodic rebuild's
// passes until nothing waits, each followed by the event loop.
inline void RunDeferredWork(KVScript& script) {
    const std::shared_ptr<KVRebuildNavigator> rebuild = KVRebuildNavigator::GetShared();
    Settle();
    for (int pass = 0; pass < 8 && (script.IsReady() || (rebuild && rebuild->IsReady())); ++pass) {
        if (script.IsReady()) script.Perform();
        Settle();
        if (rebuild && rebuild->IsReady()) rebuild->Perform();
        Settle();
    }
}

inline void SendKey(QWidget& view, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&view, &release);
}

// One measured key: the key event, the deferred notifications, then the event loop until the
// repaint has been drawn. Kept out of line so that callgrind can count the keys alone
// (--toggle-collect='*TimedKey*').
[[gnu::noipa]] inline std::chrono::steady_clock::duration TimedKey(QWidget& view, int key,
                                                                   const QString& text) {
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    SendKey(view, key, text);
    Settle();
    return std::chrono::steady_clock::now() - start;
}

// The middle of the longest Dialogue in the script's middle third.
inline int MiddleOfLongDialogue(const std::vector<ScriptParagraph>& paragraphs) {
    int start = 0;
    int middle = 0;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const int units = static_cast<int>(KVString(paragraphs[i].text).ToUTF16().size());
        const bool middleThird = i > paragraphs.size() / 3 && i < 2 * paragraphs.size() / 3;
        if (middleThird && paragraphs[i].element == "Dialogue" && paragraphs[i].text.size() > longest) {
            longest = paragraphs[i].text.size();
            middle = start + units / 2;
        }
        start += units + 1;  // the paragraph's break
    }
    return middle;
}

// The caret in the middle of the script's long Dialogue, scrolled into the middle of the view.
inline void PlaceCaretInLongDialogue(KVSPText& text, const std::vector<ScriptParagraph>& paragraphs) {
    const int caret = MiddleOfLongDialogue(paragraphs);
    text.SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kShown);
    text.ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(caret));
}

// The program's own window over the reference screenplay, with the caret in the middle of a long
// Dialogue: alone, or with the story map strip and the navigator on its Scenes tab.
struct ShownWindow {
    KMScriptWindowController* controller = nullptr;
    KMFolioTextView* view = nullptr;
    KVSPText* text = nullptr;
    bool planning = false;
    std::string error;  // why the window is not as asked; empty when it is
    // The window's menus and toolbar, watched as the application's validation watches them.
    std::shared_ptr<KMCommandValidation> validation;
};

// With a file given, the window is the one File > Open makes for that native file of the
// reference screenplay, instead of a new screenplay filled with it.
inline ShownWindow OpenWindow(int scenes, bool planning, const std::string& file = {}) {
    ShownWindow shown;
    shown.planning = planning;
    // The program's own assembly, and the script parts its application object installs as it
    // starts (the boards and the tag manager each script makes).
    KMApplicationParts::Install();
    KVAppScriptPartsFactory::Install();
    shown.validation = std::make_shared<KMCommandValidation>();
    shown.validation->MakeWindowsValidation();
    KVAppPrefs::GetInstance().SetStoryMapShown(planning);
    KMNSDocument* document =
        file.empty() ? KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown)
                     : KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
                           file, KMDocumentController::Display::kShown);
    auto* opened =
        document ? dynamic_cast<KMScriptWindowController*>(document->GetFirstWindowController()) : nullptr;
    if (!opened) {
        shown.error = "the script window did not open";
        return shown;
    }
    auto& controller = *opened;
    shown.controller = &controller;
    const std::vector<ScriptParagraph> paragraphs = ReferenceScript(scenes);
    if (file.empty()) FillNewScript(*controller.GetKVSPDocument(), paragraphs);
    controller.GetKVSPDocument()->GetUndoMgr()->ClearAll();
    controller.ShowWindow();
    KMStoryMapStrip* strip = controller.GetStoryMapStrip();
    if (strip) strip->UpdateVisibility();
    if (planning) {
        KVNavigator::GetNavigator().ShowWindow();
        KVNavigator::GetNavigator().ShowTab(KVNavigator::kScenesTab);
        // The writer comes back to the script window, in front again, to type.
        for (int pass = 0; pass < 5; ++pass) Settle();
        controller.ShowWindow();
    }
    shown.view = controller.GetTextView();
    // The writer types into the script window: it is the active window (the navigator, shown
    // after it, took the activation), and its text view has the focus.
    shown.view->window()->activateWindow();
    QApplication::setActiveWindow(shown.view->window());
    shown.view->setFocus(Qt::OtherFocusReason);
    for (int pass = 0; pass < 20; ++pass) Settle();
    // The script was filled before its window was in front, so the buffered change that follows
    // a change of the front script never came: the story map and the navigator catch up now, as
    // after a paste, and not on the first key measured.
    KVNotificationCenter::GetInstance().PostNotification(
        KVStoryMapDisplayBoard::kBufferedScriptChanged,
        controller.GetKVSPDocument()->GetScript()->GetSubjectSender());
    for (int pass = 0; pass < 5; ++pass) Settle();
    // The idle passes over the whole filled text (the cast lists, the continueds) run to their
    // end, as they do in the minutes after a script comes in, so that a key measured counts its own
    // work and not chunks of that pass.
    for (KVTextProcessor* processor : KVTextProcessorRegistry::GetInstance().GetProcessors())
        for (int pass = 0; pass < 100000 && processor->IsReady(); ++pass)
            processor->Process(processor->GetChunkSize());
    for (int pass = 0; pass < 5; ++pass) Settle();
    if (!shown.view->window()->isActiveWindow() || !shown.view->hasFocus())
        shown.error = "the script window is not the active window with its text view focused";
    if (planning && !(strip && strip->isVisible() && KVNavigator::GetNavigator().IsWindowVisible()))
        shown.error = std::string(strip && strip->isVisible() ? "" : "the story map strip is not shown; ") +
                      (KVNavigator::GetNavigator().IsWindowVisible() ? "" : "the navigator is not shown");
    if (planning && shown.error.empty()) {
        // The window a new writer gets: the navigator on its Scenes tab following the script
        // window's pane, the story map strip drawing its marker.
        const KVNavigatorWindow* navigator = KVNavigatorSingleton::TryGetNavigatorWindow();
        const auto* map =
            dynamic_cast<const KVStoryMapDisplayBoard*>(strip->GetBoardView()->GetBoard().get());
        const std::shared_ptr<KVItem> marker = map ? map->GetItem(map->GetScriptLocationID()) : nullptr;
        if (!navigator || navigator->GetCurrentTab() != KVNavigator::GetTabName(KVNavigator::kScenesTab))
            shown.error = "the navigator is not on its Scenes tab";
        else if (KVNavigatorPanes::GetActiveDisplayPane() !=
                 static_cast<KVDisplayPane*>(shown.view->GetDisplayPane()))
            shown.error = "the navigator does not follow the script window";
        else if (!marker || marker->GetRect().IsEmpty())
            shown.error = "the story map strip has no caret marker";
    }
    shown.text = controller.GetKVSPDocument()->GetText();
    PlaceCaretInLongDialogue(*shown.text, paragraphs);
    for (int pass = 0; pass < 20; ++pass) Settle();
    return shown;
}

inline void CloseWindow(const ShownWindow& shown) {
    if (shown.planning) KVNavigator::GetNavigator().HideWindow();
    KVAppPrefs::GetInstance().SetStoryMapShown(true);
    CloseEveryDocument();
}

}  // namespace KorvelBench
