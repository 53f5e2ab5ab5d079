#pragma once
// KMNavScriptNotePanels: the two panels of the navigator's ScriptNotes tab.

#include "app/platform/Navigator/KMNavDetailPanel.h"
#include "app/platform/Navigator/KMNavTablePanel.h"
#include "navigator/Notes/KVNavScriptNoteNavigatorController.h"
#include "navigator/Panes/KVNavScriptNoteController.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The script-note table "SN" with the buttons that add a general note or one anchored in the
// script, remove the current note and anchor or detach it.
class KMNavScriptNoteNavigatorController : public KMNavTablePanel, public KVNavScriptNoteNavigatorController {
public:
    KMNavScriptNoteNavigatorController();

    void UpdateControls() override { UpdateButtons(); }
    void EnableAddGeneral(bool enabled) override;
    void EnableAddInScript(bool enabled) override;
    void EnableRemove(bool enabled) override;
    void EnableAnchor(bool enabled) override;
    void SetAnchorState(bool anchored) override;

    QPushButton& GetAddGeneralButton() const { return *mAddGeneral; }
    QPushButton& GetAddInScriptButton() const { return *mAddInScript; }
    QPushButton& GetRemoveButton() const { return *mRemove; }
    QCheckBox& GetAnchorBox() const { return *mAnchor; }

private:
    // After a command: the table and the buttons follow.
    void Refresh();

    QPushButton* mAddGeneral = nullptr;
    QPushButton* mAddInScript = nullptr;
    QPushButton* mRemove = nullptr;
    QCheckBox* mAnchor = nullptr;
};

// The current note's name, colour, type and text below the table.
class KMNavScriptNoteController : public KMNavDetailPanel, public KVNavScriptNoteController {
public:
    KMNavScriptNoteController();
    ~KMNavScriptNoteController() override;

    void MakeFirstResponderIn(QWidget*) override { FocusText(); }
    KVNavBottomPaneController* GetBottomPane() override { return this; }

    void SetNameText(const std::string& text) override;
    std::string GetNameText() const override;
    void SelectColorIndex(int index) override;
    int GetSelectedColorIndex() const override;
    void RebuildTypeMenu() override;
    void SelectType(const std::string& name) override;
    std::string GetSelectedType() const override;
    void LoadNoteText(const std::string* text, bool plain) override;
    std::string GetNoteText() const override;
    void EnableName(bool enabled) override;
    void EnableColor(bool enabled) override;
    void EnableText(bool enabled) override;
    void EnableType(bool enabled) override;
    void FocusText() override;

    // The colour pop-up's entry was chosen.
    void ColorChosen(int index);

    QLineEdit& GetNameField() const { return *mName; }
    QComboBox& GetColorPopup() const { return *mColor; }
    QComboBox& GetTypePopup() const { return *mType; }
    QPlainTextEdit& GetTextView() const { return *mText; }

private:
    QLineEdit* mName = nullptr;
    QComboBox* mColor = nullptr;
    QComboBox* mType = nullptr;
    QPlainTextEdit* mText = nullptr;
};
