#pragma once
// The commands of the spelling section of a text pane's context menu.

#include "Common/UI/KVCommand.h"
#include "Common/UI/KVCommandImp.h"

class KVSpellCheckedTextPane;
class KVTextDisplay;
class KVTextInterface;
class KVTextPane;

// Acts on the pane's error range (the finding its spelling menu was last built for), in the
// pane's text. Made per use by the pane's command factory; runs right after the menu closed.
class KVSpellingCommand : public KVCommandImp {
public:
    // Undo actions of the commands that change the text.
    static constexpr int kReplaceWithGuessActionID = 16;
    static constexpr int kDeleteRepeatedWordActionID = 11;
    static constexpr int kCapitalizeActionID = 18;

    KVSpellingCommand(KVTextPane& pane, KVTextInterface* text);

    bool CanExecute() override { return true; }
    bool Execute() override { return false; }
    bool UpdateUI(KVCommandUIObject&) override { return true; }

protected:
    // Null when the pane is not a checked one.
    KVSpellCheckedTextPane* GetPane() const { return mPane; }
    KVTextDisplay* GetDisplay() const { return mDisplay; }
    KVTextInterface* GetText() const { return mText; }
    // The pane's checker reaches the text: nothing can go wrong with the error range's text.
    bool IsUsable() const;

private:
    KVSpellCheckedTextPane* mPane;
    KVTextDisplay* mDisplay;
    KVTextInterface* mText;
};

// Replaces the word by the guess of the index, as one undo step; false when the guesses changed
// since the menu was built and there is none at the index.
class KVSpellingSuggestionCommand : public KVSpellingCommand {
public:
    KVSpellingSuggestionCommand(KVTextPane& pane, KVTextInterface* text, int index);
    bool Execute() override;

private:
    int mIndex;
};

// Adds the word to the user's dictionary.
class KVLearnCommand : public KVSpellingCommand {
public:
    using KVSpellingCommand::KVSpellingCommand;
    bool Execute() override;
};

// The word counts as right throughout the text (saved with the document, which becomes modified).
class KVIgnoreAllCommand : public KVSpellingCommand {
public:
    using KVSpellingCommand::KVSpellingCommand;
    bool Execute() override;
};

// The word counts as right where it stands (saved with the document, which becomes modified).
class KVIgnoreWordCommand : public KVSpellingCommand {
public:
    using KVSpellingCommand::KVSpellingCommand;
    bool Execute() override;
};

// Deletes the doubled word with its separating space, as one undo step.
class KVDeleteRepeatedWordCommand : public KVSpellingCommand {
public:
    using KVSpellingCommand::KVSpellingCommand;
    bool Execute() override;
};

// Gives the word a capital first letter, as one undo step.
class KVCapitalizeWordCommand : public KVSpellingCommand {
public:
    using KVSpellingCommand::KVSpellingCommand;
    bool Execute() override;
};
