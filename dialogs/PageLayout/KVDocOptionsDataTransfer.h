#pragma once
// KVDocOptionsDataTransfer: the options tab of the page layout window.

class KVFolioText;

// Line spacing (the text's document leading), smart quotes and, for a screenplay text, breaking
// dialogue and action at sentences: loaded from a text, edited, saved back into it. Main thread
// only.
class KVDocOptionsDataTransfer {
public:
    // The line-spacing pop-up's items: index = document leading + 1.
    static constexpr int kVeryTightIndex = 0;
    static constexpr int kTightIndex = 1;
    static constexpr int kNormalIndex = 2;
    static constexpr int kLooseIndex = 3;

    bool smartQuotes = false;
    int lineSpacingIndex = kNormalIndex;
    // True exactly when the text is a screenplay text.
    bool dialogueBreakAvailable = false;
    bool dialogueBreak = false;

    // Reads the options of the text (not owned; it outlives this record) and keeps it.
    void Load(KVFolioText& text);
    // Writes the options back: smart quotes always; the leading only when it changed, laying
    // out a screenplay's dual-dialogue blocks again under suspended drawing; the dialogue break
    // of a screenplay (which repaginates only when it changes). Nothing without a loaded text.
    void Save();

    KVFolioText* GetText() const { return mText; }

private:
    KVFolioText* mText = nullptr;
};
