#pragma once
// KVImageResizeTracker: follows the drag of an image's resize handle in a text.

#include <memory>

#include "Common/Graphics/KVGeometry.h"
#include "engine/document/TEHooks.h"

class KVFolioText;

// While it lives, the text does not scroll by itself and the engine's highlight procedures show
// the image's new rectangle as a dashed frame instead of the selection. At most one exists in
// the process; it is made when a press hits a resize handle and ended at the release (or when
// the press is given up). Ending it always puts the text's hook entries and scrolling switches
// back. Main thread only.
class KVImageResizeTracker {
public:
    // The feedback frame lies this much inside the current rectangle.
    static constexpr int kFeedbackInset = 4;

    explicit KVImageResizeTracker(KVFolioText& text);
    ~KVImageResizeTracker();
    KVImageResizeTracker(const KVImageResizeTracker&) = delete;
    KVImageResizeTracker& operator=(const KVImageResizeTracker&) = delete;

    KVFolioText& GetText() const { return mText; }
    const KVGenericRect<int>& GetCurrentRect() const { return mRect; }
    bool HasMoved() const { return mMoved; }
    // A drag: the image's new rectangle.
    void MoveTo(const KVGenericRect<int>& rect);

    // The tracker of the process; null when none.
    static KVImageResizeTracker* GetCurrent();
    // Ends the current one, then makes one for the text.
    static KVImageResizeTracker& Begin(KVFolioText& text);
    // Ends the current one, if any.
    static void End();

private:
    static void HighlightRegionHook(TextEngine::Document* doc, TextEngine::MemoryRef ranges,
                                    TextEngine::MemoryRef shape);
    static void DrawHighlightHook(TextEngine::Document* doc, TextEngine::MemoryRef shape);
    static std::int16_t CaretHook(TextEngine::Document* doc, TextEngine::SelectionPoint* point,
                                  std::int64_t verb);
    // Draws the feedback frame for the drawing kind while the text draws through the engine.
    static void DrawFeedback(std::int64_t kind);

    void InstallHooks();
    void RestoreHooks();

    KVFolioText& mText;
    TextEngine::highlightRegionProcType mSavedHighlightRegion = nullptr;
    TextEngine::drawHighlightProcType mSavedDrawHighlight = nullptr;
    TextEngine::caretProcType mSavedCaret = nullptr;
    bool mSavedHorizontalScroll = false;
    bool mSavedVerticalScroll = false;
    KVGenericRect<int> mRect{0, 0, 0, 0};
    bool mMoved = false;
};
