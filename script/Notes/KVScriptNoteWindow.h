#pragma once
// KVScriptNoteWindow: the small window in which the writer edits an embedded object's own text.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Graphics/KVGeometry.h"

class KVEmbeddedTextRef;
class KVFolioText;
class KVScriptNoteMgr;

// The window edits a copy of an embedded object's text (an omitted scene's) in a text of its own
// and writes the text and the window's frame back into the object, and the object into the
// screenplay, when the edits are committed. The platform gives the window its frame and closes it.
// Main thread only.
class KVScriptNoteWindow {
public:
    // Stores the edited object back into the screenplay text it came from.
    using StoreFunction = std::function<void(KVEmbeddedTextRef& object)>;
    // The default frame's offset from the anchor and its size.
    static constexpr int kDefaultOffset = 20;
    static constexpr int kDefaultWidth = 300;
    static constexpr int kDefaultHeight = 200;

    KVScriptNoteWindow();
    virtual ~KVScriptNoteWindow();
    KVScriptNoteWindow(const KVScriptNoteWindow&) = delete;
    KVScriptNoteWindow& operator=(const KVScriptNoteWindow&) = delete;

    // Takes over the object, shows its stored frame (the default frame beside the anchor when the
    // stored one is empty or lies over a palette), copies its text into the window's text (an
    // empty one takes the application's font) and brings the window to the front.
    void Open(std::shared_ptr<KVEmbeddedTextRef> object, const KVGenericRect<int>& anchor,
              StoreFunction store);
    // The text shown and edited; never null.
    const std::shared_ptr<KVFolioText>& GetText() const { return mText; }
    const std::shared_ptr<KVEmbeddedTextRef>& GetObject() const { return mObject; }
    // Writes the text and the current frame into the object and stores it; nothing without one.
    void CommitEdits();

    // The frame a window opens with for a stored frame and the anchor.
    KVGenericRect<int> ChooseFrame(const KVGenericRect<int>& stored, const KVGenericRect<int>& anchor) const;
    // Whether the rectangle overlaps one of the palettes given by SetPalettes (the visible ones).
    virtual bool OverlapsPalettes(const KVGenericRect<int>& rect) const;
    // The frames of the visible floating palettes (the navigator, the find dialog...).
    void SetPalettes(std::vector<KVGenericRect<int>> palettes) { mPalettes = std::move(palettes); }

    // ---- The platform's window ----
    // Closes the platform window; answers whether the window object deletes itself (false: the
    // owner deletes it).
    virtual bool Close() = 0;
    virtual KVGenericRect<int> GetFrame() const = 0;
    virtual void SetFrame(const KVGenericRect<int>& frame) = 0;
    // Shows the opened window in front, ready for typing.
    virtual void Present() {}

private:
    // The indents of each paragraph of the object's text (first, left, right): the window shows
    // the paragraphs at the indents of a plain text, so that page-wide screenplay indents do not
    // squeeze them into its narrow width, and the stored text gets its own indents back.
    struct Indents {
        std::int32_t first = 0;
        std::int32_t left = 0;
        std::int32_t right = 0;
    };
    static std::vector<Indents> TakeIndents(KVFolioText& text);
    static void ApplyIndents(KVFolioText& text, const std::vector<Indents>& indents);

    std::vector<Indents> mStoredIndents;
    std::shared_ptr<KVEmbeddedTextRef> mObject;
    std::shared_ptr<KVFolioText> mText;
    StoreFunction mStore;
    std::vector<KVGenericRect<int>> mPalettes;
};

// Holds the one text window of a screenplay text. Closing takes the window out of the holder
// first and ignores a close that arrives while one is under way (the platform window's own close
// event calls back into it), so the edits are committed once and the window deleted once.
class KVScriptNoteWindowHolder {
public:
    KVScriptNoteWindowHolder() = default;
    KVScriptNoteWindowHolder(const KVScriptNoteWindowHolder&) = delete;
    KVScriptNoteWindowHolder& operator=(const KVScriptNoteWindowHolder&) = delete;
    // Closes the window as Close does.
    ~KVScriptNoteWindowHolder();

    // Closes any window held, then holds the new one.
    void Hold(std::unique_ptr<KVScriptNoteWindow> window);
    KVScriptNoteWindow* GetWindow() const { return mWindow.get(); }
    // Commits the held window's edits without closing it.
    void Commit();
    // Commits the held window's edits, closes it and deletes it (unless it deletes itself).
    void Close();

private:
    std::unique_ptr<KVScriptNoteWindow> mWindow;
    bool mClosing = false;
};

// Makes the platform's text windows; the platform installs its creator at start-up. Without one,
// no window opens.
class KVScriptNoteWindowFactory : public KVAbstractSingleton<KVScriptNoteWindowFactory> {
public:
    // A new window whose own close (the writer closing it) goes to the manager's
    // CloseTextWindow.
    virtual std::unique_ptr<KVScriptNoteWindow> CreateWindow(KVScriptNoteMgr& manager) = 0;
};
