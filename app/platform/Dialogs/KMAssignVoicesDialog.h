#pragma once
// KMAssignVoicesDialog: Tools > Assign Voices..., the window that gives the characters and the
// narrator their voice actors and sets up the actors.

#include <QDialog>

#include "dialogs/Voices/KVAssignVoicesDialog.h"
#include "dialogs/Voices/KVSpeechEditNarratorPanel.h"
#include "platform/UI/KMDialogControls.h"

class KVSPText;

// Three tabs: "Characters" (each character and the actor that reads it), "Narrator" (the
// narrator's actor, the elements it reads and the characters whose dialogue it reads, a check a
// character) and "Actors" (each actor's name, voice, speed and pitch, New and Delete). Each tab
// has a preview. OK keeps everything; Cancel, Escape and closing the window put the speech data
// back. Main thread only.
class KMAssignVoicesDialog : public QDialog, public KVSpeechEditNarratorPanel {
    Q_OBJECT
public:
    explicit KMAssignVoicesDialog(KVSPText& text, QWidget* parent = nullptr);

    static void Run(KVSPText& text, QWidget* parent);

    KVAssignVoicesDialog& GetLogic() { return mLogic; }
    QTabWidget& GetTabs() const { return *mTabs; }
    QListWidget& GetCharacterTable() const { return *mCharacters; }
    QListWidget& GetCharacterActorTable() const { return *mCharacterActors; }
    QListWidget& GetNarratorActorTable() const { return *mNarratorActors; }
    QListWidget& GetElementTable() const { return *mElements; }
    QListWidget& GetNarratorCharacterTable() const { return *mNarratorCharacters; }
    QListWidget& GetActorTable() const { return *mActors; }
    QLineEdit& GetActorNameField() const { return *mActorName; }
    QComboBox& GetVoicePopUp() const { return *mVoice; }
    QSlider& GetSpeedSlider() const { return *mSpeed; }
    QSlider& GetPitchSlider() const { return *mPitch; }
    QPushButton& GetNewButton() const { return *mNew; }
    QPushButton& GetDeleteButton() const { return *mDelete; }
    QPushButton& GetOKButton() const { return *mOK; }
    QPushButton& GetCharacterPreviewButton() const { return *mCharacterPreview; }

    void reject() override;

protected:
    // A checkable row with the character's name as the characters tab shows it.
    void AddCharacterRow(int character, bool notRead) override;
    bool IsReadByNarrator(int row) const override;

private:
    QWidget* MakeCharactersTab();
    QWidget* MakeNarratorTab();
    QWidget* MakeActorsTab();
    void FillActorLists();
    void ShowCharacter();
    void ShowActor();
    void EnableActorControls(bool enabled);
    void StoreActorVoice();

    KVAssignVoicesDialog mLogic;
    QTabWidget* mTabs;
    QListWidget* mCharacters;
    QListWidget* mCharacterActors;
    QPushButton* mCharacterPreview;
    QListWidget* mNarratorActors;
    QListWidget* mElements;
    QListWidget* mNarratorCharacters;
    QPushButton* mNarratorPreview;
    QListWidget* mActors;
    QLineEdit* mActorName;
    QComboBox* mVoice;
    QSlider* mSpeed;
    QSlider* mPitch;
    QPushButton* mActorPreview;
    QPushButton* mNew;
    QPushButton* mDelete;
    QPushButton* mOK;
    bool mFilling = false;
};
