#pragma once
// KVTextCommand: the editing commands of a text pane (cut, copy, paste, clear, select all).

#include "Common/UI/KVCommandImp.h"

class KVTextInterface;

// Base of the text commands: made with the pane's text (may be null, then the command is disabled
// and does nothing) for one validation or one execution.
class KVTextCommand : public KVCommandImp {
public:
    explicit KVTextCommand(KVTextInterface* text) : mText(text) {}

    bool CanExecute() override;
    // Enables the item when the command can run.
    bool UpdateUI(KVCommandUIObject& item) override;

protected:
    KVTextInterface* GetText() const { return mText; }
    // True when the text has a selection that is not a caret.
    bool HasSelectedText() const;

private:
    KVTextInterface* mText;
};

// Copies the selection to the general clipboard as a styled scrap and plain text, then removes it.
class KVCutCommand : public KVTextCommand {
public:
    using KVTextCommand::KVTextCommand;
    bool CanExecute() override { return HasSelectedText(); }
    bool Execute() override;
};

// Copies the selection to the general clipboard.
class KVCopyCommand : public KVTextCommand {
public:
    using KVTextCommand::KVTextCommand;
    bool CanExecute() override { return HasSelectedText(); }
    bool Execute() override;
};

// Pastes the general clipboard (a styled scrap, else plain text) over the selection.
class KVPasteCommand : public KVTextCommand {
public:
    using KVTextCommand::KVTextCommand;
    bool Execute() override;
};

// Removes the selection.
class KVClearCommand : public KVTextCommand {
public:
    using KVTextCommand::KVTextCommand;
    bool CanExecute() override { return HasSelectedText(); }
    bool Execute() override;
};

// Selects the whole text.
class KVSelectAllCommand : public KVTextCommand {
public:
    using KVTextCommand::KVTextCommand;
    bool Execute() override;
};
