#pragma once
// KVFolioTextEdit: a small editable text inside another view (a card's title or summary, an
// outline row), with its own text object and margins.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "panes/Edit/KVFolioTextEditOwner.h"

class KVAttributedString;
class KVCommandUIObject;
class KVFolioText;
class KVKeyEvent;
class KVUndoMgr;

// A text display over a text object of its own, shown inside the edit rectangle moved in by the
// edit's insets. Typed characters go to the text; navigation keys to the display's key
// handlers; Escape and Tab to the owner. The platform edit gives the view's bounds, surface and
// redisplay, and how the text rectangle follows from the bounds. Main thread only.
class KVFolioTextEdit : public KVTextDisplay {
public:
    // Posted with the edit as sender after a typed character went into the text.
    static constexpr const char* kEditModified = "Edit Modified";
    // A single-line text is laid out at least this wide, so that it never wraps.
    static constexpr int kMinSingleLineWidth = 1000;

    // The margins between the edit rectangle and its text, in points.
    struct Insets {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // A new text object, undone through the manager (may be null: no undo).
    explicit KVFolioTextEdit(KVUndoMgr* undoMgr = nullptr);
    // Edits a text shared with its owner (a board item's attribute) in place; not null.
    explicit KVFolioTextEdit(std::shared_ptr<KVFolioText> text);
    ~KVFolioTextEdit() override;

    KVFolioText& GetText() const { return *mText; }
    std::shared_ptr<KVFolioText> GetSharedText() const { return mText; }

    // ---- Setting the text and its links ----
    // A web or mail address in a text: its place in UTF-16 units and the address it opens.
    struct Link {
        KVGenericRange<int> range;
        std::string address;
        bool operator==(const Link&) const = default;
    };
    // Every address of the text, in order: "http://", "https://", "mailto:" or "www." in any case,
    // anywhere (inside a word too), and the non-blank characters after it (at least one). A "www."
    // address opens with "http://" in front; in any other the schemes are written in lower case.
    static std::vector<Link> FindLinks(const std::string& utf8);
    // Replaces the whole text (its runs get fonts by writing system), puts the caret at its start and
    // makes its addresses links. Addresses typed later become links only when the text is set again.
    void SetText(const std::string& utf8);
    // Replaces the whole text with the styled text and makes its addresses links.
    void SetAttributedText(const KVAttributedString& text);
    // Whether the end of a click on a link opens it: only the end of the click (engine verb 2),
    // leaving a caret strictly inside the link, with no key pressed since.
    static bool OpensLink(std::int64_t verb, KVGenericRange<int> selection, KVGenericRange<int> link,
                          std::int32_t lastEventKind);

    // Not owned; null: Escape and Tab do nothing.
    void SetOwner(KVFolioTextEditOwner* owner) { mOwner = owner; }
    KVFolioTextEditOwner* GetOwner() const { return mOwner; }

    // Shown in place of an empty text; the platform edit draws it.
    void SetPlaceholder(const KVString& placeholder) { mPlaceholder = placeholder; }
    const KVString& GetPlaceholder() const { return mPlaceholder; }

    // A single-line edit ignores Return and grows in width with its text instead of wrapping.
    void SetMultiLine(bool multiLine) { mMultiLine = multiLine; }
    bool IsMultiLine() const { return mMultiLine; }
    // Whether the platform edit draws a frame around the edit rectangle.
    void SetDrawFrame(bool drawFrame) { mDrawFrame = drawFrame; }
    bool GetDrawFrame() const { return mDrawFrame; }

    void SetInsets(const Insets& insets) { mInsets = insets; }
    const Insets& GetInsets() const { return mInsets; }
    // The rectangle the edit takes in its view, as last set by FrameChanged.
    const KVGenericRect<int>& GetEditRect() const { return mEditRect; }

    // The text's rectangle inside the edit rectangle `bounds`.
    virtual KVGenericRect<int> TextRectFromBounds(const KVGenericRect<int>& bounds) const = 0;
    // The view's bounds become the edit rectangle, and the text rectangle made from them the
    // text's view rectangle; a single-line text's rectangle is as wide as the text, and at least
    // kMinSingleLineWidth. Posts kMaxScrollMayHaveChanged.
    virtual void FrameChanged();
    // The width of the text in the font at the start of the text, in points; the platform
    // measures it.
    virtual int MeasureTextWidth(const KVString& text) = 0;

    // ---- Commands (Undo 11, Cut 12, Copy 13, Paste 14, Clear 15, Select All 16, Redo 28) ----
    // Carries out the command on the text; false for an id the edit does not handle, or a
    // command that did nothing (Paste with nothing to paste).
    bool DoCommand(std::int32_t commandID);
    // Enables the item for what the text allows: Undo and Redo never (the owner undoes the
    // edits as one), with the plain undo and redo titles; false for an id the edit does not
    // handle, the item untouched.
    bool UpdateCommand(KVCommandUIObject& item);
    // Whether the selection holds at least one character.
    bool HasSelectedText() const;

    // A key the view hands the edit: a character the edit accepts as text is typed into the text
    // without modifiers and "Edit Modified" posted; Return too in a multi-line edit (a paragraph
    // break), while a single-line edit ignores it; any other key takes the edit's own handling.
    // A single-line text that grew wider than its rectangle widens the rectangle.
    virtual void TypeKey(const KVKeyEvent& event);
    // Whether the edit takes the key as text: a character key of one printable character or a
    // space, without Command.
    virtual bool IsCharacterKey(const KVKeyEvent& event) const;
    // The key through the display's key handlers; true when one used it.
    virtual bool HandleKey(const KVKeyEvent& event);
    // An arrow or page-navigation key moves the caret or the selection.
    virtual void HandleNavigation(const KVKeyEvent& event);
    // Escape: the owner ends the editing.
    virtual void HandleEscape();
    // Tab: the owner moves on to the next field, or back to the previous one.
    virtual void HandleTab(KVFolioTextEditOwner::Direction direction);

    // ---- What the display asks of any pane over the edit's text ----
    KVTextInterface* GetTextInterface() override;
    KVScrollable* GetScrollable() override;
    KVUndoable* GetTextUndoable() override;
    KVKeyListener* GetTextKeyListener() override;
    // The edit keeps no scroll position of its own: the text's is the edit's, so that a scroll of
    // the text (the wheel, the caret moving past the bottom) is not handed back to it.
    KVGenericPoint<int> GetScrollPosition() override;
    void DidScroll() override {}
    void EnableInteraction() override {}
    void DisableInteraction() override {}
    // As a pane does; besides, a change of the text shows while another view has the focus (its
    // owner may set the text meanwhile).
    void Notify(const KVNotification& notification) override;
    // The view's bounds are the edit's: a change of them is a change of frame.
    void ViewResized() override;
    // The text draws into the edit's view.
    void AttachPaintSurface() override;
    // The edit's text keeps the edit's surface: a drawing bracket neither swaps nor restores it,
    // so a scroll inside the bracket is not undone by the surface's older position.
    void PrepareToDraw() override {}
    void DoneDrawing() override {}

private:
    void MarkLinks(const std::string& utf8);
    static bool IsReturnKey(const KVKeyEvent& event);
    // The single-line text's rectangle widened to the text's measured width.
    void FitSingleLineWidth();

    std::shared_ptr<KVFolioText> mText;
    KVFolioTextEditOwner* mOwner = nullptr;
    Insets mInsets;
    KVString mPlaceholder;
    KVGenericRect<int> mEditRect;
    bool mMultiLine = true;
    bool mDrawFrame = true;
    // Set while the edit is destroyed.
    bool mEnding = false;
};
