#include "app/platform/Collaboration/KMCollabChatWindow.h"

#include <algorithm>
#include <iostream>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include "collab/Session/KVCollabChatController.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Session/KVCollabPayload.h"
#include "platform/Graphics/KMColor.h"

namespace {

std::vector<KMCollabChatDialog*>& Dialogs() {
    static std::vector<KMCollabChatDialog*> dialogs;
    return dialogs;
}

// A square of the participant's colour, as the list shows beside each name.
QIcon Swatch(const KVColor& color) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    if (color != KVColor::None) {
        QPainter painter(&pixmap);
        painter.fillRect(pixmap.rect(), KMColor::ToQColor(color));
        painter.setPen(Qt::darkGray);
        painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    }
    return QIcon(pixmap);
}

}  // namespace

// ---- The window ----------------------------------------------------------------------------------

KMCollabChatWindow::KMCollabChatWindow(KMCollabChatDialog& dialog)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      mDialog(dialog),
      mRoom(new QLineEdit(this)),
      mScript(new QLabel(this)),
      mTranscript(new QTextBrowser(this)),
      mParticipants(new QListWidget(this)),
      mMessage(new QLineEdit(this)),
      mSound(new QPushButton(QStringLiteral("&Sound"), this)),
      mRefresh(new QPushButton(QStringLiteral("&Refresh"), this)) {
    setObjectName(QStringLiteral("Collab"));
    setWindowTitle(QStringLiteral("Collaboration"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    mRoom->setObjectName(QStringLiteral("SessionID"));
    mRoom->setReadOnly(true);
    mScript->setObjectName(QStringLiteral("ScriptName"));
    mTranscript->setObjectName(QStringLiteral("Transcript"));
    mTranscript->setOpenLinks(false);
    mParticipants->setObjectName(QStringLiteral("Participants"));
    mParticipants->setSelectionMode(QAbstractItemView::NoSelection);
    mMessage->setObjectName(QStringLiteral("Message"));
    mMessage->setPlaceholderText(QStringLiteral("Type a message and press Return"));
    mSound->setObjectName(QStringLiteral("Sound"));
    mSound->setCheckable(true);
    mSound->setChecked(true);
    mRefresh->setObjectName(QStringLiteral("Refresh"));
    mRefresh->setAutoDefault(false);
    mSound->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* roomRow = new QHBoxLayout;
    auto* roomLabel = new QLabel(QStringLiteral("Session &ID:"), this);
    roomLabel->setBuddy(mRoom);
    roomRow->addWidget(roomLabel);
    roomRow->addWidget(mRoom, 1);
    layout->addLayout(roomRow);
    layout->addWidget(mScript);
    auto* middle = new QHBoxLayout;
    middle->addWidget(mTranscript, 3);
    middle->addWidget(mParticipants, 1);
    layout->addLayout(middle, 1);
    layout->addWidget(mMessage);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mSound);
    buttons->addWidget(mRefresh);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(mMessage, &QLineEdit::returnPressed, this, [this] { PostTyped(); });
    connect(mSound, &QPushButton::clicked, this, [this] { ToggleSound(); });
    connect(mRefresh, &QPushButton::clicked, this, [this] { PressRefresh(); });
    SetParticipants({}, false);
}

void KMCollabChatWindow::PostTyped() {
    const std::string text = mMessage->text().toStdString();
    mMessage->clear();
    if (!text.empty()) mDialog.PostChat(text);
}

void KMCollabChatWindow::ToggleSound() {
    mSoundOn = !mSoundOn;
    mSound->setChecked(mSoundOn);
    mSound->setText(mSoundOn ? QStringLiteral("&Sound") : QStringLiteral("&Sound Off"));
}

void KMCollabChatWindow::PressRefresh() {
    if (mLocalEditing)
        mDialog.RefreshSession();
    else
        mDialog.RequestControl();
}

void KMCollabChatWindow::Alert() {
    QApplication::alert(this);
    if (!mSoundOn) return;
    ++mBells;
    QApplication::beep();
}

void KMCollabChatWindow::Append(const QString& text, bool bold, bool italic, Qt::Alignment alignment) {
    QTextCursor cursor(mTranscript->document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setAlignment(alignment);
    QTextCharFormat characters;
    characters.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    characters.setFontItalic(italic);
    // Every entry starts a paragraph of its own; the first goes into the empty document's.
    if (mTranscript->document()->isEmpty())
        cursor.setBlockFormat(block);
    else
        cursor.insertBlock(block);
    cursor.insertText(text, characters);
    mTranscript->verticalScrollBar()->setValue(mTranscript->verticalScrollBar()->maximum());
}

void KMCollabChatWindow::AddChat(const std::string& name, const std::string& text) {
    Append(QString::fromStdString(name), true, false, Qt::AlignLeft);
    Append(QString::fromStdString(text), false, false, Qt::AlignLeft);
}

void KMCollabChatWindow::AddNotice(const std::string& text) {
    Append(QString::fromStdString(text), false, true, Qt::AlignRight);
}

void KMCollabChatWindow::AddBroadcast(const std::string& text) {
    Append(QString::fromStdString(text), true, true, Qt::AlignHCenter);
}

void KMCollabChatWindow::SetRoom(const std::string& room) {
    mRoom->setText(QString::fromStdString(room));
}

void KMCollabChatWindow::SetScriptLine(const std::string& line) {
    mScript->setText(QString::fromStdString(line));
}

void KMCollabChatWindow::SetParticipants(const std::vector<KVCollabChatDialog::Participant>& others,
                                         bool localEditing) {
    mParticipants->clear();
    for (const KVCollabChatDialog::Participant& participant : others) {
        QString label = QString::fromStdString(participant.name);
        if (participant.editing) label += QStringLiteral(" (editing)");
        mParticipants->addItem(new QListWidgetItem(Swatch(participant.color), label));
    }
    // The holder of the editing role sends its copy to every guest; the others ask for the role.
    mLocalEditing = localEditing;
    mRefresh->setText(localEditing ? QStringLiteral("&Refresh") : QStringLiteral("&Edit"));
    mRefresh->setToolTip(localEditing ? QStringLiteral("Send your copy of the script to every guest")
                                      : QStringLiteral("Ask for the editing role"));
}

void KMCollabChatWindow::closeEvent(QCloseEvent* event) {
    if (mClosing || mDialog.ShouldClose()) {
        event->accept();
        return;
    }
    event->ignore();
}

// ---- The dialog ----------------------------------------------------------------------------------

KMCollabChatDialog::KMCollabChatDialog(std::weak_ptr<KVCollabChatController> chat)
    : KVCollabChatDialog(std::move(chat)), mWindow(new KMCollabChatWindow(*this)) {
    Dialogs().push_back(this);
}

KMCollabChatDialog::~KMCollabChatDialog() {
    auto& dialogs = Dialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
    Close();
}

std::vector<KMCollabChatDialog*> KMCollabChatDialog::OpenDialogs() {
    return Dialogs();
}

void KMCollabChatDialog::Open(bool guest) {
    mGuest = guest;
    mWelcomed = false;
    mHolder.clear();
    if (mWindow) mWindow->hide();
}

void KMCollabChatDialog::Show() {
    if (!mWindow) return;
    ShowWelcome();
    mWindow->show();
    mWindow->raise();
}

void KMCollabChatDialog::Hide() {
    if (mWindow) mWindow->hide();
}

void KMCollabChatDialog::Close() {
    if (!mWindow) return;
    KMCollabChatWindow* window = mWindow;
    mWindow = nullptr;
    window->SetClosing();
    window->close();
    delete window;
}

void KMCollabChatDialog::SetRoom(const std::string& room) {
    if (room == mRoom) return;
    mRoom = room;
    if (mWindow) mWindow->SetRoom(room);
}

void KMCollabChatDialog::SetScriptName(const std::string& name) {
    // The line without the name's extension.
    mScriptLine = KVCollabController::WithoutExtension("Shared Script: " + name);
    if (mWindow) mWindow->SetScriptLine(mScriptLine);
}

void KMCollabChatDialog::ShowWelcome() {
    if (mWelcomed || mRoom.empty() || !mWindow) return;
    mWelcomed = true;
    mWindow->AddNotice(KVCollabChatController::JoinedText(mRoom, !mGuest));
}

void KMCollabChatDialog::ShowChat(const KVCollabPacket& packet) {
    if (!mWindow) return;
    std::string name;
    std::string text;
    try {
        KVCollabPayloadReader reader(packet.GetPayload());
        name = reader.Name();
        text = reader.String();
    } catch (const std::exception& e) {
        std::cerr << "a chat line that does not read was dropped: " << e.what() << std::endl;
        return;
    }
    mWindow->Alert();
    if (!name.empty()) mWindow->AddChat(name, text);
}

void KMCollabChatDialog::ShowStatus(const KVCollabPacket& packet) {
    if (!mWindow) return;
    // The first notice of a session is the welcome, whatever the status said.
    if (!mWelcomed && !mRoom.empty()) {
        ShowWelcome();
        return;
    }
    std::string name;
    std::string word;
    try {
        KVCollabPayloadReader reader(packet.GetPayload());
        name = reader.Name();
        word = reader.String();
    } catch (const std::exception&) {
        return;
    }
    // The local participant's own comings and goings are not told to it; a request for the
    // editing role is, whoever asked.
    const std::shared_ptr<KVCollabChatController> chat = GetChat();
    if (word != KVCollabPacketType::kControlRequest && chat && name == chat->GetLocalName()) return;
    const std::string line = KVCollabChatController::StatusText(name, word);
    if (!line.empty()) mWindow->AddNotice(line);
}

void KMCollabChatDialog::ShowBroadcast(const KVCollabPacket& packet) {
    if (!mWindow) return;
    mWindow->Alert();
    mWindow->AddBroadcast(packet.GetPayload());
}

void KMCollabChatDialog::RefreshUsers(const std::vector<Participant>& others, bool localEditing) {
    if (!mWindow) return;
    mWindow->SetParticipants(others, localEditing);
    // Whoever holds the editing role now is told once, when it changes.
    std::string holder;
    if (localEditing) {
        if (const std::shared_ptr<KVCollabChatController> chat = GetChat()) holder = chat->GetLocalName();
    } else {
        for (const Participant& participant : others)
            if (participant.editing) holder = participant.name;
    }
    if (holder.empty() || holder == mHolder || !mWelcomed) return;
    // Holding the role from the start is no news to the local participant.
    const bool news = !localEditing || !mHolder.empty();
    mHolder = holder;
    if (news)
        mWindow->AddNotice(KVCollabChatController::StatusText(holder, KVCollabPacketType::kControlChange));
}
