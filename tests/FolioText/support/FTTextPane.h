#pragma once
// A text pane over one text object, answering the platform operations as a view would, and
// counting the scroll requests the key handlers make.

#include <vector>

#include "FolioText/Display/KVTextPane.h"

class KVFolioText;

namespace FolioTesting {

class FTTextPane : public KVTextPane {
public:
    // The text (not owned, may be null) outlives the pane.
    explicit FTTextPane(KVFolioText* text) : mText(text) {}

    KVTextInterface* GetTextInterface() override;
    KVScrollable* GetScrollable() override;
    void Scroll(int horizontalVerb, int verticalVerb) override;
    // Types the key into the text, as the text view does.
    void PassKeyToText(KVKeyEvent& event) override;

    // The vertical verbs of every Scroll, in order.
    const std::vector<int>& GetVerticalScrolls() const { return mVerticalScrolls; }

private:
    KVFolioText* mText;
    std::vector<int> mVerticalScrolls;
};

}  // namespace FolioTesting
