#pragma once
// The collaboration chat window ("Collab"): the session's chat, notices and participants.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "collab/Session/KVCollabChatDialog.h"
#include "platform/UI/KMDialogControls.h"

class KMTextField;
class KVObserver;

// A floating window beside the script windows: the session id to pass on, the shared script's
// name, the transcript of chat lines and session notices, the other participants in their
// colours, the message being typed (a field that grows with its lines; Return sends it), Sound, and Refresh
// (send this copy to every guest) for the participant holding the editing role or Edit (ask for it) for the
// others. Closing it leaves the session (asked first while connected).
class KMCollabChatWindow : public QWidget {
public:
    explicit KMCollabChatWindow(KVCollabChatActions actions);
    ~KMCollabChatWindow() override;

    // The window takes the colour theme's palette: night mode's dark one, or the application's;
    // at its making and at every change of the theme.
    void RefreshTheme();
    bool IsNightAppearance() const { return mNight; }

    // The transcript's entries.
    void AddChat(const std::string& name, const std::string& text);
    void AddNotice(const std::string& text);
    void AddBroadcast(const std::string& text);
    void SetRoom(const std::string& room);
    void SetScriptLine(const std::string& line);
    void SetParticipants(const std::vector<KVCollabChatDialog::Participant>& others, bool localEditing);
    // Sending: the line typed, then an empty field.
    void PostTyped();
    // The attention request and, with the sound on, the bell of an incoming line.
    void Alert();

    QTextBrowser& Transcript() const { return *mTranscript; }
    KMTextField& MessageField() const { return *mMessage; }
    QLineEdit& RoomField() const { return *mRoom; }
    QLabel& ScriptLabel() const { return *mScript; }
    QListWidget& ParticipantList() const { return *mParticipants; }
    QPushButton& SoundButton() const { return *mSound; }
    QPushButton& RefreshButton() const { return *mRefresh; }
    bool IsSoundOn() const { return mSoundOn; }
    bool ShowsEditButton() const { return !mLocalEditing; }
    // The bells rung so far (the sound is the platform's; tests count it).
    int GetBellCount() const { return mBells; }
    // Set while the dialog closes the window itself: no question, nothing sent.
    void SetClosing() { mClosing = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

    // "chat.txt" in the folder KORVEL_TEST_STATE_DIR names, for the tests that drive the program
    // from outside: the session id, the script line, the transcript, then a line "--" and the
    // participants listed, one a line. Written beside its name and renamed over it.
    void WriteTestState() const;

private:
    void Append(const QString& text, bool bold, bool italic, Qt::Alignment alignment);
    void ToggleSound();
    void PressRefresh();

    KVCollabChatActions mActions;
    QLineEdit* mRoom;
    QLabel* mScript;
    QTextBrowser* mTranscript;
    QListWidget* mParticipants;
    KMTextField* mMessage;
    QPushButton* mSound;
    QPushButton* mRefresh;
    bool mSoundOn = true;
    bool mLocalEditing = false;
    bool mClosing = false;
    bool mNight = false;
    int mBells = 0;
    std::unique_ptr<KVObserver> mThemeObserver;
};

// The chat dialog of the program: the chat model's window, made by the collaboration factory.
// The session may make, use and drop it on any of its threads: the window is made, changed and
// closed on the main thread only, the work of other threads queued there.
class KMCollabChatDialog : public KVCollabChatDialog {
public:
    explicit KMCollabChatDialog(std::weak_ptr<KVCollabChatController> chat);
    ~KMCollabChatDialog() override;

    void Open(bool guest) override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void SetRoom(const std::string& room) override;
    void SetScriptName(const std::string& name) override;
    void ShowChat(const KVCollabPacket& packet) override;
    void ShowStatus(const KVCollabPacket& packet) override;
    void ShowBroadcast(const KVCollabPacket& packet) override;
    void RefreshUsers(const std::vector<Participant>& others, bool localEditing) override;

    // Main thread: the window (made on first use); null once closed.
    KMCollabChatWindow* GetWindow() const;
    std::string GetScriptLine() const;
    // Every chat dialog that exists now (tests find the program's through it).
    static std::vector<KMCollabChatDialog*> OpenDialogs();

private:
    struct State;
    // Runs the work with the shared state on the main thread: at once there, else queued.
    void Run(std::function<void(State&)> work) const;
    static KMCollabChatWindow* WindowOf(State& state);
    static void ShowWelcome(State& state);
    std::shared_ptr<State> mState;
};
