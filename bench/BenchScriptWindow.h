#pragma once
// A shown window over a new screenplay document holding the reference screenplay, for the
// benchmarks of the text view: the letter-paper print set-up, the editing commands, the document,
// the window and, at the end, the services put back.

#include <QApplication>
#include <QMainWindow>

#include <memory>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "FolioText/Display/KVTextPaneCommandMaker.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Commands/KVEditingCommandMaker.h"
#include "script/Document/KVSPDocument.h"
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace KorvelBench {

class BenchScriptWindow {
public:
    // The document filled with the reference screenplay of that many scenes; the window not yet
    // shown. Answers each paragraph's start (FillNewScript).
    explicit BenchScriptWindow(int scenes) {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        KVEditingCommandMaker::Install();
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        mParagraphs = ReferenceScript(scenes);
        mStarts = FillNewScript(*mDocument, mParagraphs);
        KVNotificationCenter::GetInstance().Perform();
        mWindow = std::make_unique<QMainWindow>();
    }
    ~BenchScriptWindow() {
        mWindow.reset();
        mDocument.reset();
        KVNotificationCenter::GetInstance().Perform();
        KVTextPaneCommandMaker::Reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    BenchScriptWindow(const BenchScriptWindow&) = delete;
    BenchScriptWindow& operator=(const BenchScriptWindow&) = delete;

    // Shows the window, a script window's size, with the widget (taken) as its content.
    void Show(QWidget* content) {
        mWindow->setCentralWidget(content);
        mWindow->resize(900, 700);
        mWindow->show();
        mWindow->activateWindow();
    }

    // Shows the window with a bare text view over the document's text as its content, its keys
    // handled as a script panel's; answers the view (the window's).
    KMFolioTextView& ShowBareView() {
        auto view = std::make_unique<KMFolioTextView>();
        view->SetTheFolioText(Document().GetSharedText());
        view->GetDisplayPane()->SetKeyHandlerFactory(std::make_unique<KVScriptPaneKeyHandlerFactory>(
            std::make_unique<KMNavigationKeyHandlerFactory>(), Document().GetText()));
        KMFolioTextView& shown = *view;
        Show(view.release());
        return shown;
    }

    // The deferred notifications, then every event and repaint the step caused.
    static void Settle() {
        KVNotificationCenter::GetInstance().Perform();
        QApplication::processEvents();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    KVSPDocument& Document() { return *mDocument; }
    KVSPText& Text() { return *mDocument->GetText(); }
    const std::vector<ScriptParagraph>& Paragraphs() const { return mParagraphs; }
    const std::vector<int>& Starts() const { return mStarts; }

private:
    std::shared_ptr<KVSPDocument> mDocument;
    std::vector<ScriptParagraph> mParagraphs;
    std::vector<int> mStarts;
    std::unique_ptr<QMainWindow> mWindow;
};

}  // namespace KorvelBench
