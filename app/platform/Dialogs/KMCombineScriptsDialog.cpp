/*
 * Makes a new untitled script from a saved front script and other files in an order the user sets.
 * DoCombineScripts checks the front document, runs the open panel and passes the picks to Combine,
 * which drops repeats, refuses files with unsaved changes, shows the order window and checks that
 * each file can be read. The blank document is made after all those steps, so a refusal or a
 * cancel leaves no document behind. The window itself changes no file: it shows names, keeps full
 * paths in its rows and gives them back through GetFiles.
 */
#include "app/platform/Dialogs/KMCombineScriptsDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMOpenPanel.h"
#include "dialogs/Combine/KVFileCombiner.h"
#include "platform/Document/KMDocument.h"
#include "script/Document/KVSPDocument.h"

namespace {

// The item data slot for a row's full path. Rows show the name alone, and two files in different
// folders can share one.
constexpr int kPathRole = Qt::UserRole + 1;

void Refuse(const std::string& message) {
    KVDialogUtils::Alert(message, std::string());
}

// Equal strings match even when the file does not exist. Otherwise the file system decides, so two
// different paths to one file match; with the error argument a failed lookup gives false instead
// of throwing.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

// The default for Combine's runWindow; a caller can pass another function to answer without a
// modal loop.
bool RunModal(KMCombineScriptsDialog& window) {
    return window.exec() == QDialog::Accepted;
}

}  // namespace

KMCombineScriptsDialog::KMCombineScriptsDialog(const std::string& base, const std::vector<std::string>& files,
                                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("combineScripts"));
    setWindowTitle(QStringLiteral("Combine Scripts"));
    setModal(true);
    mBase = new QLabel(QStringLiteral("Append the following files to a new copy of \u201C%1\u201D")
                           .arg(QString::fromStdString(KVFileCombiner::GetNameWithoutExtension(base))),
                       this);
    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("files"));
    // Dragging moves a row within this list, and its path moves along as item data, so the row
    // order is the combining order.
    mList->setDragDropMode(QAbstractItemView::InternalMove);
    mList->setDefaultDropAction(Qt::MoveAction);
    for (const std::string& file : files) {
        auto* item =
            new QListWidgetItem(QString::fromStdString(KVFileCombiner::GetNameWithoutExtension(file)));
        item->setData(kPathRole, QString::fromStdString(file));
        mList->addItem(item);
    }
    mOk = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    mOk->setDefault(true);
    // Without this, Cancel would become the default button when it has the focus, and Return would
    // press it instead of OK.
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(mOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mBase);
    layout->addWidget(mList, 1);
    layout->addLayout(buttons);
    resize(460, 320);
    connect(mOk, &QPushButton::clicked, this, [this] {
        KVUsageAnalytics::TrackEvent("Reorder", "Combine", std::string());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Reads the paths from the rows as they stand now, so a call after the window closes gives the
// dragged order.
std::vector<std::string> KMCombineScriptsDialog::GetFiles() const {
    std::vector<std::string> files;
    for (int i = 0; i < mList->count(); ++i)
        files.push_back(mList->item(i)->data(kPathRole).toString().toStdString());
    return files;
}

KVFolioDocument* KMCombineScriptsDialog::Combine(KVFolioDocument& document,
                                                 const std::vector<std::string>& chosen, QWidget* parent,
                                                 bool (*runWindow)(KMCombineScriptsDialog&)) {
    // A document without a file gives an empty path and is refused just like a modified one. The
    // combiner is given paths, not open documents, so unsaved changes would be missing from the
    // result.
    const std::string front = document.HasFile() ? document.GetFileSpec().GetPath() : std::string();
    if (front.empty() || document.IsModified()) {
        Refuse(kNotSavedMessage);
        return nullptr;
    }
    // The front file first, each file once.
    std::vector<std::string> files;
    // Keeps the first of each file and drops the front one: with front A and picks B, A, C, B the
    // list becomes B, C. SameFile catches a repeat reached by another path.
    for (const std::string& file : chosen)
        if (!SameFile(file, front) && std::none_of(files.begin(), files.end(), [&](const std::string& kept) {
                return SameFile(kept, file);
            }))
            files.push_back(file);
    // Nothing but the front file was picked, so this ends without a message.
    if (files.empty()) return nullptr;
    std::string unsaved;
    // Looks for chosen files that are open with unsaved changes and gathers their names, separated
    // by commas, so that one alert names them all.
    for (KMNSDocument* open : KMDocumentController::GetShared().GetDocuments()) {
        KMDocument* platform = open->GetMacDocument();
        if (!platform || !platform->IsModified()) continue;
        for (const std::string& file : files)
            if (!open->GetFileURL().empty() && SameFile(open->GetFileURL(), file))
                unsaved += (unsaved.empty() ? "" : ", ") + std::filesystem::path(file).filename().string();
    }
    if (!unsaved.empty()) {
        Refuse(kOthersNotSavedMessage + unsaved);
        return nullptr;
    }
    KMCombineScriptsDialog window(front, files, parent);
    // A null runWindow means the modal window. Anything but OK ends here, before a file is read or
    // a document made.
    if (!(runWindow ? runWindow : &RunModal)(window)) return nullptr;
    std::vector<KVFileSpec> specs;
    for (const std::string& file : window.GetFiles()) specs.emplace_back(file);
    // Each file is read once, here; a file the reader refuses is named before anything is made.
    KVFileCombiner combiner(KVFileSpec(front), specs);
    const std::vector<std::string> unreadable = combiner.FindUnreadableFiles();
    if (!unreadable.empty()) {
        std::string names;
        for (const std::string& name : unreadable) names += (names.empty() ? "" : ", ") + name;
        Refuse(kUnreadableMessage + names);
        return nullptr;
    }
    KMKorvelDocument* made = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    KMDocument* platform = made ? made->GetMacDocument() : nullptr;
    // Stays null when no document was made or its core is not a KVSPDocument, and the caller then
    // gets null.
    auto* script = platform ? dynamic_cast<KVSPDocument*>(platform->GetCoreDocument()) : nullptr;
    if (!script || !combiner.CombineInto(script)) return script;
    // Named as a template's copy is, by the name itself: "Combined Copy", unique among the open.
    made->SetUntitledName(kCombinedName, KVDocumentTypes::kLegacyTemplate);
    return script;
}

void KMCombineScriptsDialog::DoCombineScripts(KVFolioDocument& document, QWidget* parent) {
    // Tested before the open panel so that the user does not choose files in vain. Combine tests
    // again because it can be called without this step.
    if (!document.HasFile() || document.IsModified()) {
        Refuse(kNotSavedMessage);
        return;
    }
    const std::vector<std::string> chosen = KMOpenPanel::Run(KMOpenPanel::Selection::kMultiple, {".kvx"});
    if (chosen.empty()) return;
    Combine(document, chosen, parent, nullptr);
}
