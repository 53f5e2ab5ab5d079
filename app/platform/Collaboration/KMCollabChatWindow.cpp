/*
 * Shows the chat of a collaboration session: a window with transcript, participants and message
 * field, and a dialog object that drives it. Calls on the dialog, from whatever thread, are passed
 * by Run to the main thread, where they work on a shared State and create the window when it is
 * first needed. The State remembers room, script line and participants, so a window made late
 * starts with the current values. What the writer does in the window goes out through the
 * KVCollabChatActions it was given. Open begins a session, and Close ends the dialog for good.
 */
#include "app/platform/Collaboration/KMCollabChatWindow.h"

#include <algorithm>
#include <iostream>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QThread>
#include <QVBoxLayout>

#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Colors/KMNightPalette.h"
#include "app/platform/Colors/KMThemeObserver.h"
#include "app/platform/Dialogs/KMTextField.h"
#include "collab/Session/KVCollabChatController.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Session/KVCollabPayload.h"
#include "platform/Graphics/KMColor.h"

namespace {

// Holds borrowed pointers: the dialog's constructor adds itself and its destructor takes itself
// out.
std::vector<KMCollabChatDialog*>& Dialogs() {
    static std::vector<KMCollabChatDialog*> dialogs;
    return dialogs;
}

// A square of the participant's colour, as the list shows beside each name.
QIcon Swatch(const KVColor& color) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    // A participant without a colour keeps a transparent square, so the names in the list stay
    // aligned.
    if (color != KVColor::None) {
        QPainter painter(&pixmap);
        painter.fillRect(pixmap.rect(), KMColor::ToQColor(color));
        painter.setPen(Qt::darkGray);
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so 12
        // by 12 is reduced to 11 by 11 to keep them inside the pixmap.
        painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    }
    return QIcon(pixmap);
}

}  // namespace

// ---- The window ----------------------------------------------------------------------------------

KMCollabChatWindow::KMCollabChatWindow(KVCollabChatActions actions)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      mActions(std::move(actions)),
      mRoom(new QLineEdit(this)),
      mScript(new QLabel(this)),
      mTranscript(new QTextBrowser(this)),
      mParticipants(new QListWidget(this)),
      mMessage(new KMTextField(this)),
      mSound(new QPushButton(QStringLiteral("&Sound"), this)),
      mRefresh(new QPushButton(QStringLiteral("&Refresh"), this)) {
    setObjectName(QStringLiteral("Collab"));
    setWindowTitle(QStringLiteral("Collaboration"));
    // Closing only hides the window. KMCollabChatDialog deletes it in Close, and Show can bring it
    // back until then.
    setAttribute(Qt::WA_DeleteOnClose, false);
    mRoom->setObjectName(QStringLiteral("SessionID"));
    mRoom->setReadOnly(true);
    mScript->setObjectName(QStringLiteral("ScriptName"));
    mTranscript->setObjectName(QStringLiteral("Transcript"));
    // Otherwise a click on a link would make the browser load its target in place of the
    // transcript.
    mTranscript->setOpenLinks(false);
    mParticipants->setObjectName(QStringLiteral("Participants"));
    mParticipants->setSelectionMode(QAbstractItemView::NoSelection);
    mMessage->setObjectName(QStringLiteral("Message"));
    mMessage->setPlaceholderText(QStringLiteral("Type a message and press Return"));
    mMessage->SetReturnEndsEntry(true);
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

    connect(mMessage, &KMTextField::ReturnPressed, this, [this] { PostTyped(); });
    connect(mSound, &QPushButton::clicked, this, [this] { ToggleSound(); });
    connect(mRefresh, &QPushButton::clicked, this, [this] { PressRefresh(); });
    // Gives the button its text and tooltip before the first list of participants arrives.
    SetParticipants({}, false);
    mThemeObserver = std::make_unique<KMThemeObserver>([this] { RefreshTheme(); });
    // Takes up the theme in force now; the observer calls the same method for later changes.
    RefreshTheme();
}

KMCollabChatWindow::~KMCollabChatWindow() = default;

// The transcript, list and field draw their background and text in the palette's base and text
// colours, so the window's palette themes them all.
void KMCollabChatWindow::RefreshTheme() {
    const bool night = KVAppPrefs::IsNightMode();
    if (night == mNight) return;
    mNight = night;
    // A default QPalette drops the window's own colours, so it follows the application's palette
    // again.
    setPalette(night ? KMNightPalette::Get() : QPalette());
}

void KMCollabChatWindow::PostTyped() {
    const std::string text = mMessage->text().toStdString();
    // The field is cleared whether or not there is something to send. The line is not added to the
    // transcript here; that is the work of ShowChat.
    mMessage->clear();
    if (!text.empty()) mActions.PostChat(text);
}

void KMCollabChatWindow::ToggleSound() {
    mSoundOn = !mSoundOn;
    // A click has already flipped the checkable button by itself. Setting it from mSoundOn keeps
    // both in step, also when this is called without a click.
    mSound->setChecked(mSoundOn);
    mSound->setText(mSoundOn ? QStringLiteral("&Sound") : QStringLiteral("&Sound Off"));
}

void KMCollabChatWindow::PressRefresh() {
    // The same flag chose the button's text in SetParticipants, so the action matches the label:
    // "Refresh" sends the copy, "Edit" asks for the role.
    if (mLocalEditing)
        mActions.RefreshSession();
    else
        mActions.RequestControl();
}

void KMCollabChatWindow::Alert() {
    // The window asks for attention even with the sound off; only the beep and its count depend on
    // mSoundOn.
    QApplication::alert(this);
    if (!mSoundOn) return;
    ++mBells;
    QApplication::beep();
}

void KMCollabChatWindow::Append(const QString& text, bool bold, bool italic, Qt::Alignment alignment) {
    // A cursor of its own, so that adding an entry leaves the reader's selection in the browser
    // alone.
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
    // Keeps the newest entry in view, even when the reader had scrolled up.
    mTranscript->verticalScrollBar()->setValue(mTranscript->verticalScrollBar()->maximum());
    WriteTestState();
}

void KMCollabChatWindow::WriteTestState() const {
    // Does nothing unless the variable names a folder. Then every change rewrites chat.txt whole:
    // session, script line, transcript, a "--" line and one line for each participant.
    const QString folder = qEnvironmentVariable("KORVEL_TEST_STATE_DIR");
    if (folder.isEmpty()) return;
    QString text = mRoom->text() + "\n" + mScript->text() + "\n" + mTranscript->toPlainText() + "\n--\n";
    for (int row = 0; row < mParticipants->count(); ++row) text += mParticipants->item(row)->text() + "\n";
    const QString path = QDir(folder).filePath(QStringLiteral("chat.txt"));
    // Written under another name first, so that a reader of chat.txt does not meet a half-written
    // file.
    QFile file(path + QStringLiteral(".new"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(text.toUtf8());
    file.close();
    // QFile::rename does not replace an existing file, so the old one has to go first.
    QFile::remove(path);
    QFile::rename(path + QStringLiteral(".new"), path);
}

void KMCollabChatWindow::AddChat(const std::string& name, const std::string& text) {
    Append(QString::fromStdString(name), true, false, Qt::AlignLeft);
    Append(QString::fromStdString(text), false, false, Qt::AlignLeft);
}

// Alignment and style tell the kinds of entry apart: chat at the left under a bold name, notices
// in italics at the right, broadcasts bold and italic in the centre.
void KMCollabChatWindow::AddNotice(const std::string& text) {
    Append(QString::fromStdString(text), false, true, Qt::AlignRight);
}

void KMCollabChatWindow::AddBroadcast(const std::string& text) {
    Append(QString::fromStdString(text), true, true, Qt::AlignHCenter);
}

void KMCollabChatWindow::SetRoom(const std::string& room) {
    mRoom->setText(QString::fromStdString(room));
    WriteTestState();
}

void KMCollabChatWindow::SetScriptLine(const std::string& line) {
    mScript->setText(QString::fromStdString(line));
    WriteTestState();
}

void KMCollabChatWindow::SetParticipants(const std::vector<KVCollabChatDialog::Participant>& others,
                                         bool localEditing) {
    // The list is rebuilt from scratch on each call; clear deletes the old items and addItem hands
    // over the new ones.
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
    WriteTestState();
}

// The writer closing the window leaves the session (asked first while connected). The program
// closing it (the session ended, or the program quits, which has asked about the session
// already and leaves it) asks nothing.
void KMCollabChatWindow::closeEvent(QCloseEvent* event) {
    // The order of the tests matters, since ShouldClose may ask the writer and must run last. An
    // event is spontaneous when it comes from the window system and not when the program calls
    // close().
    if (mClosing || !event->spontaneous() || mActions.ShouldClose()) {
        event->accept();
        return;
    }
    event->ignore();
}

// ---- The dialog ----------------------------------------------------------------------------------

struct KMCollabChatDialog::State {
    KVCollabChatActions actions;
    // Becomes null by itself if the window is deleted elsewhere, and WindowOf then makes a new
    // one.
    QPointer<KMCollabChatWindow> window;
    std::string room;
    std::string scriptLine;
    // The last holder of the editing role that RefreshUsers took note of; empty at the start of a
    // session.
    std::string holder;
    std::vector<Participant> others;
    bool localEditing = false;
    bool guest = false;
    // Set once the joined notice has been shown; Open clears it for the next session.
    bool welcomed = false;
    bool placed = false;
    // Final: nothing clears it, and WindowOf makes no window once it is set.
    bool closed = false;
};

namespace {

// Also false when there is no application object, in which case Run drops its work.
bool OnMainThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

}  // namespace

KMCollabChatDialog::KMCollabChatDialog(std::weak_ptr<KVCollabChatController> chat)
    : KVCollabChatDialog(chat), mState(std::make_shared<State>()) {
    // The base class, initialised before this body, took a copy, so the pointer can be moved from
    // here.
    mState->actions = KVCollabChatActions(std::move(chat));
    Dialogs().push_back(this);
}

KMCollabChatDialog::~KMCollabChatDialog() {
    auto& dialogs = Dialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
    // Works when the destructor runs on another thread too: the queued work holds the State, not
    // this object, and closes the window later.
    Close();
}

std::vector<KMCollabChatDialog*> KMCollabChatDialog::OpenDialogs() {
    return Dialogs();
}

// Runs the work at once on the main thread and queues it from any other. Callers must therefore
// capture by value, because a queued piece runs after the call has returned and its arguments may
// be gone.
void KMCollabChatDialog::Run(std::function<void(State&)> work) const {
    if (OnMainThread()) {
        work(*mState);
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    // The application as context object brings the work to its thread, and the captured shared
    // pointer keeps the State alive even if the dialog is destroyed first.
    QMetaObject::invokeMethod(
        application, [state = mState, work = std::move(work)] { work(*state); }, Qt::QueuedConnection);
}

// Main thread only, as it may create a widget. It answers null after Close, so callers have to
// test the result.
KMCollabChatWindow* KMCollabChatDialog::WindowOf(State& state) {
    if (state.closed) return nullptr;
    if (!state.window) {
        state.window = new KMCollabChatWindow(state.actions);
        state.window->SetRoom(state.room);
        state.window->SetScriptLine(state.scriptLine);
        state.window->SetParticipants(state.others, state.localEditing);
    }
    return state.window;
}

KMCollabChatWindow* KMCollabChatDialog::GetWindow() const {
    // Off the main thread the answer is null, because a window may be neither made nor handled
    // there.
    return OnMainThread() ? WindowOf(*mState) : nullptr;
}

std::string KMCollabChatDialog::GetScriptLine() const {
    return mState->scriptLine;
}

void KMCollabChatDialog::Open(bool guest) {
    Run([guest](State& state) {
        // Resets what belongs to one session, so that the welcome and the first holder are handled
        // afresh. The window is made but kept hidden, ready to collect lines before Show.
        state.guest = guest;
        state.welcomed = false;
        state.holder.clear();
        if (KMCollabChatWindow* window = WindowOf(state)) window->hide();
    });
}

void KMCollabChatDialog::Show() {
    Run([](State& state) {
        KMCollabChatWindow* window = WindowOf(state);
        if (!window) return;
        // Comes after WindowOf, because ShowWelcome needs an existing window and does not make
        // one.
        ShowWelcome(state);
        // The first time, at the bottom right of the screen, beside the script windows.
        if (!state.placed) {
            state.placed = true;
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect area = screen->availableGeometry();
                // Leaves margins of 20 and 40 pixels. With the area's right at 1919 and bottom at
                // 1079, a window of 520 by 360 goes to (1379, 679). Later calls keep the place
                // where the writer has put it.
                window->move(area.right() - window->width() - 20, area.bottom() - window->height() - 40);
            }
        }
        window->show();
        window->raise();
        // The window opens ready for a line.
        window->MessageField().setFocus(Qt::OtherFocusReason);
    });
}

void KMCollabChatDialog::Hide() {
    Run([](State& state) {
        // Uses the window directly instead of WindowOf, so that hiding never creates one.
        if (state.window) state.window->hide();
    });
}

void KMCollabChatDialog::Close() {
    Run([](State& state) {
        // Set before anything else, so that work still queued finds no window and cannot bring a
        // new one up. The pointer is cleared before close() for the same reason.
        state.closed = true;
        KMCollabChatWindow* window = state.window;
        state.window = nullptr;
        if (!window) return;
        // Must precede close(), whose closeEvent would otherwise have no mark that the program
        // itself is closing the window.
        window->SetClosing();
        window->close();
        delete window;
    });
}

void KMCollabChatDialog::SetRoom(const std::string& room) {
    Run([room](State& state) {
        if (room == state.room) return;
        // Kept even while there is no window; WindowOf hands it over when it makes one.
        state.room = room;
        if (state.window) state.window->SetRoom(room);
    });
}

void KMCollabChatDialog::SetScriptName(const std::string& name) {
    // The line without the name's extension.
    const std::string line = KVCollabController::WithoutExtension("Shared Script: " + name);
    Run([line](State& state) {
        state.scriptLine = line;
        if (state.window) state.window->SetScriptLine(line);
    });
}

void KMCollabChatDialog::ShowWelcome(State& state) {
    // Show and ShowStatus both call this, and the first call with a room and a window wins.
    // Without a room the flag stays clear, so a later call can still give the welcome.
    if (state.welcomed || state.room.empty() || !state.window) return;
    state.welcomed = true;
    state.window->AddNotice(KVCollabChatController::JoinedText(state.room, !state.guest));
}

void KMCollabChatDialog::ShowChat(const KVCollabPacket& packet) {
    std::string name;
    std::string text;
    try {
        // The payload is read on the calling thread, before Run, and in its fixed order of name,
        // then text. A failure costs only this line and does not reach the caller.
        KVCollabPayloadReader reader(packet.GetPayload());
        name = reader.Name();
        text = reader.String();
    } catch (const std::exception& e) {
        std::cerr << "a chat line that does not read was dropped: " << e.what() << std::endl;
        return;
    }
    Run([name, text](State& state) {
        KMCollabChatWindow* window = WindowOf(state);
        if (!window) return;
        window->Alert();
        // A packet with an empty name still gives the alert but adds nothing to the transcript.
        if (!name.empty()) window->AddChat(name, text);
    });
}

void KMCollabChatDialog::ShowStatus(const KVCollabPacket& packet) {
    std::string name;
    std::string word;
    bool read = true;
    try {
        KVCollabPayloadReader reader(packet.GetPayload());
        name = reader.Name();
        word = reader.String();
    } catch (const std::exception&) {
        // Only noted here, not returned on as in ShowChat, because even an unreadable status can
        // bring the welcome below.
        read = false;
    }
    Run([name, word, read](State& state) {
        KMCollabChatWindow* window = WindowOf(state);
        if (!window) return;
        // The first notice of a session is the welcome, whatever the status said.
        if (!state.welcomed && !state.room.empty()) {
            ShowWelcome(state);
            return;
        }
        if (!read) return;
        // The local participant's own comings and goings are not told to it; a request for the
        // editing role is, whoever asked.
        if (word != KVCollabPacketType::kControlRequest && name == state.actions.GetLocalName()) return;
        const std::string line = KVCollabChatController::StatusText(name, word);
        // An empty text means there is nothing to tell about this status.
        if (!line.empty()) window->AddNotice(line);
    });
}

void KMCollabChatDialog::ShowBroadcast(const KVCollabPacket& packet) {
    // Here the whole payload is the text, without a name in front; it is copied, since the packet
    // may be gone when queued work runs.
    Run([text = packet.GetPayload()](State& state) {
        KMCollabChatWindow* window = WindowOf(state);
        if (!window) return;
        window->Alert();
        window->AddBroadcast(text);
    });
}

void KMCollabChatDialog::RefreshUsers(const std::vector<Participant>& others, bool localEditing) {
    Run([others, localEditing](State& state) {
        // Stored before WindowOf, which fills a new window from these fields.
        state.others = others;
        state.localEditing = localEditing;
        KMCollabChatWindow* window = WindowOf(state);
        if (!window) return;
        window->SetParticipants(others, localEditing);
        // Whoever holds the editing role now is told once, when it changes.
        std::string holder;
        if (localEditing) {
            holder = state.actions.GetLocalName();
        } else {
            for (const Participant& participant : others)
                if (participant.editing) holder = participant.name;
        }
        // Before the welcome the holder is not recorded either, so a refresh after it can still
        // announce the role.
        if (holder.empty() || holder == state.holder || !state.welcomed) return;
        // Holding the role from the start is no news to the local participant.
        const bool news = !localEditing || !state.holder.empty();
        // Recorded even when no notice follows. A host editing from the start goes from empty to
        // its own name in silence; when a guest takes over, the guest is announced, and when the
        // role comes back the stored name is no longer empty, so that is announced too.
        state.holder = holder;
        if (news)
            window->AddNotice(KVCollabChatController::StatusText(holder, KVCollabPacketType::kControlChange));
    });
}
