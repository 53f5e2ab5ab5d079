/*
 * Shows template categories and their templates, and hands the chosen file to an opener callback.
 * The logic object holds the categories, the selected one and its files; choosing a category
 * updates that object first, and the template list is then refilled from it. OK, Return and a
 * double click meet in one method, which stores the default template, runs the opener and closes.
 * The opener's answer is kept apart from the dialog result, because the window is accepted even
 * when opening failed.
 */
#include "app/platform/Dialogs/KMNewDocDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "Common/Files/KVDirectoryFactory.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVKorvelApp.h"
#include "dialogs/NewDocument/KVNewDocDialog.h"

namespace {

constexpr const char* kMoreTemplatesAddress = "https://korvel.example/templates";

// Maps the logic's icon names to icons of the current style; a name not listed here gets the
// detailed view icon, so a new category still shows one.
QIcon CategoryIcon(const std::string& iconName, const QStyle& style) {
    if (iconName == "MyTemplate") return style.standardIcon(QStyle::SP_DirHomeIcon);
    if (iconName == "Text_Template") return style.standardIcon(QStyle::SP_FileIcon);
    if (iconName == "appicon") return style.standardIcon(QStyle::SP_DirIcon);
    return style.standardIcon(QStyle::SP_FileDialogDetailedView);
}

}  // namespace

KMNewDocDialog::KMNewDocDialog(std::unique_ptr<KVNewDocDialog> dialog, Opener opener, QWidget* parent)
    : QDialog(parent), mDialog(std::move(dialog)), mOpener(std::move(opener)) {
    setObjectName(QStringLiteral("newDocDialog"));
    setWindowTitle(QStringLiteral("New from Template"));
    setModal(true);
    mCategories = new QListWidget(this);
    mCategories->setObjectName(QStringLiteral("categories"));
    mCategories->setViewMode(QListView::IconMode);
    mCategories->setFlow(QListView::LeftToRight);
    mCategories->setWrapping(false);
    mCategories->setIconSize(QSize(48, 48));
    mCategories->setGridSize(QSize(120, 84));
    mCategories->setMovement(QListView::Static);
    mCategories->setFixedHeight(110);
    for (const KVNewDocDialog::Category& category : mDialog->GetCategories())
        mCategories->addItem(new QListWidgetItem(CategoryIcon(category.iconName, *style()),
                                                 QString::fromStdString(category.name)));
    mTemplates = new QListWidget(this);
    mTemplates->setObjectName(QStringLiteral("templates"));
    mLink = new QLabel(QStringLiteral("<a href=\"%1\">Download more templates</a>")
                           .arg(QString::fromLatin1(kMoreTemplatesAddress)),
                       this);
    mLink->setOpenExternalLinks(true);
    mOk = new QPushButton(QStringLiteral("OK"), this);
    mCancel = new QPushButton(QStringLiteral("Cancel"), this);
    mOk->setDefault(true);
    // An auto-default button becomes the default when it gets the focus; without this, Return
    // could go to Cancel instead of OK.
    mCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mLink);
    buttons->addStretch();
    buttons->addWidget(mCancel);
    buttons->addWidget(mOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mCategories);
    layout->addWidget(mTemplates, 1);
    layout->addLayout(buttons);
    resize(620, 420);

    connect(mCategories, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item, which is no category to select.
        if (row < 0) return;
        mDialog->SelectCategory(row);
        ShowTemplates();
    });
    connect(mTemplates, &QListWidget::itemSelectionChanged, this,
            [this] { mOk->setEnabled(mTemplates->count() > 0); });
    connect(mTemplates, &QListWidget::itemActivated, this, [this] { OpenSelected(); });
    connect(mOk, &QPushButton::clicked, this, [this] { OpenSelected(); });
    connect(mCancel, &QPushButton::clicked, this, [this] { reject(); });
    if (mDialog->GetSelectedCategory() >= 0) {
        // The row-change handler is already connected. Blocking the list's signals keeps it from
        // selecting the same category again and filling the templates twice, as the call below
        // fills them once.
        const QSignalBlocker quiet(mCategories);
        mCategories->setCurrentRow(mDialog->GetSelectedCategory());
    }
    ShowTemplates();
    setFocusProxy(mTemplates);
}

// Defined here because the header only forward-declares KVNewDocDialog, and the unique_ptr needs
// the complete type to delete it.
KMNewDocDialog::~KMNewDocDialog() = default;

void KMNewDocDialog::ShowTemplates() {
    mTemplates->clear();
    for (const std::string& name : mDialog->GetTemplates())
        mTemplates->addItem(
            new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), QString::fromStdString(name)));
    // Set here as well as in the selection handler, since an empty category may bring no selection
    // change; OK is then off.
    mOk->setEnabled(mTemplates->count() > 0);
    // The default template is selected when its category is shown, else the first one, so that
    // OK always has a template to open in a category that has any.
    int row = mDialog->FindRow(KVAppPrefs::GetInstance().GetDefaultStationery());
    // FindRow gives a negative row when the default template is not in this category. With three
    // templates and -1, row 0 is chosen; with none, the row stays negative and nothing is
    // selected.
    if (row < 0 && mTemplates->count() > 0) row = 0;
    if (row >= 0) {
        mTemplates->setCurrentRow(row);
        mTemplates->scrollToItem(mTemplates->item(row), QAbstractItemView::PositionAtCenter);
    }
    mTemplates->setFocus();
}

void KMNewDocDialog::OpenSelected() {
    const int row = mTemplates->currentRow();
    // A list can keep a current row while nothing is selected, so the selection decides and -1
    // stands for no choice. An empty path leads to the alert and leaves the window open.
    const KVFileSpec file = mDialog->GetTemplateFile(mTemplates->selectedItems().isEmpty() ? -1 : row);
    if (file.GetPath().empty()) {
        KVDialogUtils::Alert(KVNewDocDialog::kSelectTemplateMessage);
        return;
    }
    // Stored before opening, so the choice is remembered even if the opener answers false.
    KVAppPrefs::GetInstance().SetDefaultStationery(file);
    hide();
    // Without an opener the answer is false, and the window closes all the same.
    mOpened = mOpener && mOpener(file);
    accept();
}

bool KMNewDocDialog::DoNewDocDialog() {
    std::string builtIn;
    std::string user;
    // With no directory factory both paths stay empty and the dialog is still built.
    if (KVDirectoryFactory::TryGetInstance()) {
        builtIn = KVDirectoryFactory::GetTemplatesDirectorySpec().GetPath();
        user = KVDirectoryFactory::GetUserTemplatesDirectorySpec().GetPath();
    }
    KMNewDocDialog dialog(
        std::make_unique<KVNewDocDialog>(builtIn, user),
        [](const KVFileSpec& file) {
            KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
            return app && app->OpenFileSpec(file);
        },
        QApplication::activeWindow());
    dialog.exec();
    // The result of exec would only tell OK from Cancel; this tells whether a document was opened.
    return dialog.WasOpened();
}
