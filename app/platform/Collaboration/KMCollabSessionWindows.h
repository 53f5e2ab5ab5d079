#pragma once
// The collaboration session windows: the session window, the host sheet and the join sheet.

#include <string>
#include <vector>

#include <QDialog>

class KMNSDocument;
class QComboBox;
class QLineEdit;

// The session id field shows what is typed in upper case, as the rooms are named.
void KMMakeSessionIDField(QLineEdit& field);

// The session window ("CollabSession"): the participant's name, the session id, the script to
// share, and Host, Join, Cancel, Open... and New From Template. Host needs a name and a script;
// Join needs a name and a session id. Modal; Action() says what the user chose.
class KMCollabSessionWindow : public QDialog {
public:
    // A script offered for hosting: an open document, or a recent file that is not open.
    struct Entry {
        KMNSDocument* document = nullptr;
        std::string path;  // empty for a document never saved
        std::string label;
    };

    explicit KMCollabSessionWindow(QWidget* parent = nullptr);

    int Action() const { return mAction; }
    std::string UserName() const;
    // The session id as typed (upper case), percent-encoded for the room's name.
    std::string RoomID() const;
    // The chosen script's file; empty for an unsaved document.
    std::string FilePath() const;
    const std::vector<Entry>& Options() const { return mOptions; }
    void UpdateOptions();

    QLineEdit& UserNameField() { return *mUserName; }
    QLineEdit& RoomField() { return *mRoom; }
    QComboBox& ScriptList() { return *mScripts; }
    void Host();
    void Join();

private:
    void Stop(int action);
    QLineEdit* mUserName;
    QLineEdit* mRoom;
    QComboBox* mScripts;
    std::vector<Entry> mOptions;
    int mAction = 0;
};

// The host sheet ("CollabHost") and the join sheet ("CollabJoin"): the name, and for joining the
// session id. Accepted answers the trimmed name (and the id).
class KMCollabDetailsWindow : public QDialog {
public:
    KMCollabDetailsWindow(bool join, QWidget* parent = nullptr);
    std::string UserName() const;
    std::string RoomID() const;
    QLineEdit& UserNameField() { return *mUserName; }
    QLineEdit* RoomField() { return mRoom; }

private:
    QLineEdit* mUserName;
    QLineEdit* mRoom = nullptr;
};
