/*
 * Creates the text document window at its first size and gives it a File menu. Print and save as
 * PDF share one lambda that passes a command id to a KMDocumentCommandHandler for the owning
 * document, while Close acts on the window itself.
 */
#include "app/platform/Windows/KMRTWindowController.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/Documents/KVDocumentCommandTable.h"
#include "app/platform/Documents/KMDocumentCommandHandler.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Windows/KMTextDocumentWindow.h"

KMRTWindowController::KMRTWindowController(KMRTDocument& document)
    : KMDocumentWindowController(&document, std::make_unique<KMTextDocumentWindow>()) {
    GetWindow()->resize(kWindowWidth, kWindowHeight);
    AddFileMenu(document);
}

KMRTWindowController::~KMRTWindowController() = default;

void KMRTWindowController::AddFileMenu(KMRTDocument& document) {
    // A text window (a report, an imported text) prints, saves as PDF and closes as a script
    // window does.
    QMenu* file = GetWindow()->menuBar()->addMenu(QStringLiteral("File"));
    // Holds the document by reference, so the document must outlive the menu's actions. The owner
    // is looked up at each trigger, and without one the command does nothing.
    const auto run = [&document](KVCommandID id) {
        if (KMNSDocument* owner = document.GetNSDocument())
            KMDocumentCommandHandler(*owner).PerformCommand(id);
    };
    QAction* print = file->addAction(QStringLiteral("Print..."));
    print->setShortcut(QKeySequence::Print);
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed.
    QObject::connect(print, &QAction::triggered, GetWindow(), [run] { run(KVDocumentCommandTable::kPrint); });
    QAction* pdf = file->addAction(QStringLiteral("Save as PDF..."));
    QObject::connect(pdf, &QAction::triggered, GetWindow(),
                     [run] { run(KVDocumentCommandTable::kSaveAsPDF); });
    file->addSeparator();
    QAction* close = file->addAction(QStringLiteral("Close"));
    close->setShortcut(QKeySequence::Close);
    // close() sends a close event, which the window can refuse, instead of deleting it directly.
    QObject::connect(close, &QAction::triggered, GetWindow(), [this] { GetWindow()->close(); });
}
