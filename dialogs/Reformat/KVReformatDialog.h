#pragma once
// KVReformatDialog: the walk through a screenplay that gives each paragraph its element with one
// key.

#include <string>

#include "Common/Text/KVGenericRange.h"
#include "tagging/Model/KVTagMode.h"

class KVElement;
class KVSPText;
class KVTextDisplay;

// Starts at the paragraph that holds the caret and selects it in the script window. Choosing an
// element gives the paragraph that element and moves on to the next one; Next and Previous move
// without changing anything; Delete removes the paragraph. Each element change and each Delete
// is an undo step of its own. Past the last paragraph the writer is told and the walk starts again
// at the top. Tag mode is off from the dialog's making to its end and comes back as it was.
// Main thread only.
class KVReformatDialog : public KVTagModeStackToggle {
public:
    // The most element buttons the window offers.
    static constexpr int kButtonCount = 12;
    // The undo kind of a Delete (an element change is KVScriptAction::kElementChange).
    static constexpr int kDeleteAction = 2;
    // Said when the walk passes the last paragraph (the string list's text when it has one).
    static const char* const kEndOfScriptMessage;

    // Over the script window's display (not owned; it outlives the dialog).
    explicit KVReformatDialog(KVTextDisplay& display);
    ~KVReformatDialog() override;

    // The button title of an element: "[" shortcut "]" name.
    static std::string GetElementTitle(const KVElement& element);

    // The display's screenplay text; null when it shows another kind of text.
    KVSPText* GetScriptText() const;
    KVTextDisplay& GetTextDisplay() const { return mDisplay; }
    // The current paragraph with its carriage return; {INT_MAX, 0} until SetCurrentParagraph.
    KVGenericRange<int> GetCurrent() const { return mCurrent; }

    // Makes the paragraph at the offset current and selects it.
    void SetCurrentParagraph(int offset);
    void Next();
    void Previous();
    void DeleteParagraph();
    // Gives the current paragraph the element at the index of the script's list, then moves on;
    // an index outside the list changes nothing.
    void ApplyElement(int index);

private:
    // Selects the current paragraph's text (an empty paragraph's carriage return) and scrolls it
    // into view.
    void ShowParagraph();
    // To the next paragraph; after a Delete, to the paragraph that moved into the current one's
    // place. Past the end, the alert and the top.
    void Advance(bool deleted);
    KVGenericRange<int> WholeParagraphAt(int offset) const;

    KVTextDisplay& mDisplay;
    KVGenericRange<int> mCurrent;
};
