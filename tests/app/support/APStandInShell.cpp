/*
 * Builds up and takes down the smallest running program a view test needs, and brings its window
 * to a state where typing and painting can be checked. The constructor starts the text engine
 * first, then makes the application object, the screenplay and the window with its view and
 * controller; the destructor releases them before it stops the engine. Show only shows and
 * focuses, ShowActive adds the waits, the caret and the settled paints, and Run hands control to
 * the event loop. The view and the controller are plain pointers into what the window owns, so
 * they are good only while it lives.
 */
#include "tests/app/support/APStandInShell.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextPaneCommandMaker.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Views/KMFolioScrollFrame.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "script/Document/KVSPDocument.h"
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APEngineDrawing.h"

namespace apptest {

StandInShell::StandInShell() {
    KMApplicationParts::Install();
    KVFolioUtils::StartTextEngine();
    // These globals come from the engine started on the line above, so the two calls can't change
    // places.
    KVFolioWrapper::SetEngineGlobals(KVFolioUtils::TextEngineGlobals());
    mApp = std::make_unique<KVKorvelApp>();
    mDocument = std::make_shared<KVSPDocument>(nullptr);
    mWindow = std::make_unique<QMainWindow>();
    mWindow->setWindowTitle(QString::fromLatin1(kWindowTitle));
    auto view = std::make_unique<KMFolioTextView>();
    view->SetTheFolioText(mDocument->GetSharedText());
    // The script pane's keys: Tab and Return by the element rules, the navigation keys.
    view->GetDisplayPane()->SetKeyHandlerFactory(std::make_unique<KVScriptPaneKeyHandlerFactory>(
        std::make_unique<KMNavigationKeyHandlerFactory>(), mDocument->GetText()));
    // The raw pointer has to be taken before the next statement moves the view into the
    // controller.
    mView = view.get();
    // The controller's bars scroll a long screenplay by lines, pages and the knob; it zooms.
    mController = new KMFolioTextViewController(mDocument->GetSharedText(), std::move(view));
    mWindow->setCentralWidget(mController);
    mWindow->resize(kWindowWidth, kWindowHeight);
}

StandInShell::~StandInShell() {
    mWindow.reset();
    mDocument.reset();
    // Deferred posts about the document go before the engine does.
    KVNotificationCenter::GetInstance().Perform();
    mApp.reset();
    KVTextPaneCommandMaker::Reset();
    KVFolioWrapper::SetEngineGlobals(nullptr);
    KVFolioUtils::StopTextEngine();
}

KMFolioScrollFrame& StandInShell::GetScrollFrame() const {
    return mController->GetScrollFrame();
}

void StandInShell::Show() {
    mWindow->show();
    mView->setFocus(Qt::ActiveWindowFocusReason);
}

bool StandInShell::ShowActive() {
    KVNotificationCenter::GetInstance().Perform();
    Show();
    // Either wait can time out; the window then stays shown, but with no caret set and its paints
    // not settled, so callers must check the answer.
    if (!QTest::qWaitForWindowExposed(mWindow.get())) return false;
    mWindow->activateWindow();
    if (!QTest::qWaitForWindowActive(mWindow.get())) return false;
    mDocument->GetText()->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
    // A selection set from outside shows once the pane takes it up.
    mView->GetDisplayPane()->UpdateAll();
    SettlePaints();
    return true;
}

int StandInShell::Run() {
    Show();
    return QApplication::exec();
}

}  // namespace apptest
