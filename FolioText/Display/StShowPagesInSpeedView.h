#pragma once
// StShowPagesInSpeedView: shows a speed-view text in pages for the length of a scope.

class KVMultiPageText;

// Speed view has no pages: work that needs them (printing, print preview pictures, the page
// layout window, PDF export) runs inside this scope. A text in speed view is switched to page
// view on entry and back to speed view, redrawn whole, on exit; any other text is left alone.
class StShowPagesInSpeedView {
public:
    // The text (not owned) may be null: then nothing happens.
    explicit StShowPagesInSpeedView(KVMultiPageText* text);
    ~StShowPagesInSpeedView();
    StShowPagesInSpeedView(const StShowPagesInSpeedView&) = delete;
    StShowPagesInSpeedView& operator=(const StShowPagesInSpeedView&) = delete;

    // Whether the scope switched the text to page view.
    bool WasInSpeedView() const { return mWasInSpeedView; }

private:
    KVMultiPageText* mText;
    bool mWasInSpeedView = false;
};
