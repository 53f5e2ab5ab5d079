/*
 * Builds the dialogs in which a participant gives a name and chooses to host or join a session.
 * The session window keeps a list of entries parallel to its script combo box, so the box's index
 * also finds the document or path behind a label. Its buttons lead through checks to one closing
 * step that records the action before the modal loop ends. The smaller details window only
 * collects the name and, for joining, the id, and answers by accepting or rejecting.
 */
#include "app/platform/Collaboration/KMCollabSessionWindows.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Shell/KVKorvelApp.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "collab/Session/KVCollabSessionRequest.h"

void KMMakeSessionIDField(QLineEdit& field) {
    field.setObjectName(QStringLiteral("SessionID"));
    // This signal comes from the user's edits only, so the setText below does not call the handler
    // again.
    QObject::connect(&field, &QLineEdit::textEdited, &field, [&field](const QString& text) {
        const QString upper = text.toUpper();
        // Text already in upper case is left alone, because setText would clear the selection and
        // the undo history.
        if (upper == text) return;
        const int cursor = field.cursorPosition();
        field.setText(upper);
        // setText moves the cursor to the end, which would disturb typing in the middle of the id.
        field.setCursorPosition(cursor);
    });
}

KMCollabSessionWindow::KMCollabSessionWindow(QWidget* parent)
    : QDialog(parent),
      mUserName(new QLineEdit(this)),
      mRoom(new QLineEdit(this)),
      mScripts(new QComboBox(this)) {
    setObjectName(QStringLiteral("CollabSession"));
    setWindowTitle(QStringLiteral("Collaborate"));
    mUserName->setObjectName(QStringLiteral("UserName"));
    mScripts->setObjectName(QStringLiteral("Scripts"));
    KMMakeSessionIDField(*mRoom);

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Share a script with other writers, or join a session a host started."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Your &name:"), mUserName);
    layout->addLayout(form);

    auto* hostGroup = new QGroupBox(QStringLiteral("Host a session"), this);
    auto* hostBox = new QFormLayout(hostGroup);
    auto* scriptRow = new QHBoxLayout;
    scriptRow->addWidget(mScripts, 1);
    auto* open = new QPushButton(QStringLiteral("&Open..."), this);
    auto* fromTemplate = new QPushButton(QStringLiteral("New From &Template"), this);
    scriptRow->addWidget(open);
    scriptRow->addWidget(fromTemplate);
    auto* scriptLabel = new QLabel(QStringLiteral("&Script to share:"), this);
    scriptLabel->setBuddy(mScripts);
    hostBox->addRow(scriptLabel, scriptRow);
    auto* host = new QPushButton(QStringLiteral("&Host"), this);
    host->setObjectName(QStringLiteral("Host"));
    hostBox->addRow(QString(), host);
    layout->addWidget(hostGroup);

    auto* joinGroup = new QGroupBox(QStringLiteral("Join a session"), this);
    auto* joinBox = new QFormLayout(joinGroup);
    joinBox->addRow(QStringLiteral("Session &ID:"), mRoom);
    auto* join = new QPushButton(QStringLiteral("&Join"), this);
    join->setObjectName(QStringLiteral("Join"));
    joinBox->addRow(QString(), join);
    layout->addWidget(joinGroup);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    connect(host, &QPushButton::clicked, this, [this] { Host(); });
    connect(join, &QPushButton::clicked, this, [this] { Join(); });
    // Escape and the window's close button reject the dialog without passing through Stop, so
    // Action() then keeps its initial 0.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Stop(KVCollabSessionRequest::kCancel); });
    connect(open, &QPushButton::clicked, this, [this] {
        KMDocumentController::GetShared().OpenDocument();
        // The list is rebuilt so a newly opened script can be chosen; the dialog is then raised,
        // as a script window may have come in front.
        UpdateOptions();
        raise();
        activateWindow();
    });
    connect(fromTemplate, &QPushButton::clicked, this, [this] {
        if (KVKorvelApp* app = KVKorvelApp::GetKorvelApp()) app->NewDocument();
        UpdateOptions();
        raise();
        activateWindow();
    });
    // The buttons stay inert until what they need is there.
    auto update = [this, host, join] {
        // A name of blanks only counts as no name, in line with the trimmed UserName().
        const bool named = !mUserName->text().trimmed().isEmpty();
        host->setEnabled(named && mScripts->currentIndex() >= 0);
        join->setEnabled(named && !mRoom->text().isEmpty());
    };
    connect(mUserName, &QLineEdit::textChanged, this, update);
    connect(mRoom, &QLineEdit::textChanged, this, update);
    connect(mScripts, &QComboBox::currentIndexChanged, this, update);
    UpdateOptions();
    // Called once by hand: with no scripts to list the index stays at -1 and no signal fires,
    // which would leave both buttons enabled.
    update();
}

// Lists the open documents first, then the recent files. The document pointers are not owned, so
// this must run again when the set of open documents changes.
void KMCollabSessionWindow::UpdateOptions() {
    KMDocumentController& documents = KMDocumentController::GetShared();
    mOptions.clear();
    for (KMNSDocument* document : documents.GetDocuments()) {
        Entry entry{document, document->GetFileURL(), document->GetDisplayName()};
        mOptions.push_back(entry);
    }
    for (const std::string& path : documents.GetRecentDocumentURLs()) {
        // A recent file that is open is listed once, as its open document.
        bool open = false;
        // Entries added from the recent files are compared too, so a repeated path is listed once.
        // With x.txt and an unsaved script open, and x.txt and y.txt recent, the list gets three
        // entries.
        for (const Entry& entry : mOptions) open |= !entry.path.empty() && entry.path == path;
        if (!open)
            mOptions.push_back(
                {nullptr, path, QFileInfo(QString::fromStdString(path)).fileName().toStdString()});
    }
    // The combo box is refilled in the order of mOptions, which must stay the same since its index
    // is used for both. The selection returns to the first entry.
    mScripts->clear();
    for (const Entry& entry : mOptions) mScripts->addItem(QString::fromStdString(entry.label));
    if (!mOptions.empty()) mScripts->setCurrentIndex(0);
}

std::string KMCollabSessionWindow::UserName() const {
    return mUserName->text().trimmed().toStdString();
}

std::string KMCollabSessionWindow::RoomID() const {
    // Characters in the second argument stay as they are, others outside letters, digits and the
    // unreserved marks are encoded as UTF-8 bytes: "AB 1#2" becomes "AB%201%232".
    return QUrl::toPercentEncoding(mRoom->text(), "!$&'()*+,-./:;=?@_~").toStdString();
}

std::string KMCollabSessionWindow::FilePath() const {
    const int index = mScripts->currentIndex();
    // The index is -1 while the list is empty, which gives an empty path just as an unsaved
    // document does.
    return index >= 0 && index < static_cast<int>(mOptions.size()) ? mOptions[index].path : std::string();
}

void KMCollabSessionWindow::Host() {
    const int index = mScripts->currentIndex();
    // Repeats the conditions of the Host button, since this method is public and can be called
    // without it.
    if (UserName().empty() || index < 0 || index >= static_cast<int>(mOptions.size())) return;
    // Only open documents have windows to show; a recent file has a null document here and is
    // handed on by its path.
    if (KMNSDocument* document = mOptions[index].document) document->ShowWindows();
    Stop(KVCollabSessionRequest::kHost);
}

void KMCollabSessionWindow::Join() {
    if (UserName().empty() || RoomID().empty()) return;
    Stop(KVCollabSessionRequest::kJoin);
}

void KMCollabSessionWindow::Stop(int action) {
    // Stored before done(), which ends the modal loop after which the caller reads Action().
    mAction = action;
    done(action);
}

KMCollabDetailsWindow::KMCollabDetailsWindow(bool join, QWidget* parent)
    : QDialog(parent), mUserName(new QLineEdit(this)) {
    setObjectName(join ? QStringLiteral("CollabJoin") : QStringLiteral("CollabHost"));
    setWindowTitle(join ? QStringLiteral("Join a Session") : QStringLiteral("Host a Session"));
    mUserName->setObjectName(QStringLiteral("UserName"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Your &name:"), mUserName);
    // The host sheet leaves mRoom null, and RoomID() then answers an empty string.
    if (join) {
        mRoom = new QLineEdit(this);
        KMMakeSessionIDField(*mRoom);
        form->addRow(QStringLiteral("Session &ID:"), mRoom);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* go = buttons->addButton(join ? QStringLiteral("Join") : QStringLiteral("Host"),
                                         QDialogButtonBox::AcceptRole);
    go->setDefault(true);
    layout->addWidget(buttons);
    // Accepting ends the dialog with QDialog::Accepted, the one result on which the factory reads
    // the fields.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::string KMCollabDetailsWindow::UserName() const {
    return mUserName->text().trimmed().toStdString();
}

std::string KMCollabDetailsWindow::RoomID() const {
    return mRoom ? mRoom->text().toStdString() : std::string();
}
