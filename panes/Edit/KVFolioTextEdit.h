#pragma once
// KVFolioTextEdit: a small editable text inside another view (a card's title or summary, an
// outline row), with its own text object and margins.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "panes/Edit/KVEdit.h"
#include "panes/Edit/KVFolioTextEditOwner.h"

class KVAttributedString;
class KVCommandUIObject;
class KVFolioText;
class KVGraphics;
class KVKeyEvent;
class KVMouseEvent;
class KVRangeSpec;
class KVUndoMgr;

// A text display over a text object of its own, shown inside the edit rectangle moved in by the
// edit's insets. Typed characters go to the text; navigation keys to the display's key
// handlers; Escape and Tab to the owner. The platform edit gives the view's bounds, surface and
// redisplay, and how the text rectangle follows from the bounds. What happens in the edit is
// dispatched to the message handlers registered on it (kEditModified, kEditEscapeKeyPressed, a
// KVTabKeyMessage), besides the owner's calls and the notification of a modification. Main
// thread only.
class KVFolioTextEdit : public KVTextDisplay, public KVEdit {
public:
    // Dispatched to the edit's handlers, and posted with the edit as sender, after a typed
    // character or composed text went into the text.
    static constexpr const char* kEditModified = "Edit Modified";
    // Dispatched to the edit's handlers when Escape is pressed in the edit.
    static constexpr const char* kEditEscapeKeyPressed = KVNotificationNames::kEditEscapeKeyPressed;
    // A single-line text is laid out at least this wide, so that it never wraps.
    static constexpr int kMinSingleLineWidth = 1000;
    // The grey the placeholder is drawn in once a font is given (SetFont, or a shared text's).
    static constexpr KVColor kPlaceholderGrey{0xA4A4, 0xA4A4, 0xA4A4};
    // Whether an edit breaks lines at Return and wraps, or holds one line that grows in width.
    enum class Lines { kSingle, kMulti };
    // Whether the view is redrawn once the text is placed in its frame.
    enum class Redraw { kNo, kYes };
    // Whether Draw fills the area and draws the text and the placeholder, or only the frame.
    enum class Background { kNo, kYes };
    // Whether a selection change shows the caret.
    enum class Caret { kHidden, kShown };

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

    // The edited text object.
    KVFolioText& GetFolioText() const { return *mText; }
    std::shared_ptr<KVFolioText> GetSharedText() const { return mText; }

    // ---- Preparing the edit ----
    // Sets the line mode and the text (as SetText: its addresses become links), then places the
    // text in the frame (view coordinates, points).
    void Init(const KVGenericRect<int>& frame, const std::string& utf8, Lines lines, Redraw redraw);
    // Sets the line mode and edits the given text, shared with its other holders, in place of the
    // edit's own; the placeholder takes the grey of the font at the text's selection. A null text
    // keeps the text the edit has. Then places the text in the frame.
    void Init(const KVGenericRect<int>& frame, const std::shared_ptr<KVFolioText>& text, Lines lines,
              Redraw redraw);
    // Lays the text out in the frame: the platform edit lays it out in its view's bounds.
    virtual void PlaceInFrame(const KVGenericRect<int>& frame, Redraw redraw) = 0;
    // Lays the text out in the frame (view coordinates) as one batched update of the text.
    void SetFrame(const KVGenericRect<int>& frame);
    // Called by SetFrame before the layout, with the new frame; nothing here.
    virtual void WillChangeFrame(const KVGenericRect<int>&) {}
    // The frame becomes the edit rectangle, and the text rectangle made from it the text's view
    // rectangle; a single-line text's rectangle is as wide as the text, and at least
    // kMinSingleLineWidth. Posts kMaxScrollMayHaveChanged.
    void LayoutText(const KVGenericRect<int>& frame);
    // The font (its size a whole number of points) goes on the range of the text, and in the grey
    // of kPlaceholderGrey becomes the placeholder's.
    void SetFont(const KVFontSpec& font, const KVRangeSpec& range);
    // The placeholder's font: the application's default family, 12 points, black, until a font is
    // given.
    const KVFontSpec& GetPlaceholderFont() const { return mPlaceholderFont; }
    // Draws the edit over its view's bounds: with the background, the area filled in the text's
    // background colour, the text and, over an empty text, the placeholder; then the frame, when
    // the edit draws one, light grey over a background and dark grey without.
    void Draw(KVGraphics& graphics, Background background);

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
    void SetText(const std::string& utf8) override;
    // The whole text as UTF-8, paragraphs ending in carriage returns.
    std::string GetText() const override;
    // Every edit of the text counts (typing, a command, an edit in another view of a shared text);
    // the whole text set through the edit (SetText and its kin) does not.
    bool IsModified() const override { return mModified; }
    void ClearModified() override { mModified = false; }
    // Replaces the whole text with the styled text and makes its addresses links.
    void SetAttributedText(const KVAttributedString& text);
    // Replaces the whole text with the source's text and styles and makes its addresses links; a
    // null source empties the selection instead and puts the caret at the start, marking none.
    void SetTextFrom(KVFolioText* source);
    // Whether the end of a click on a link opens it: only the end of the click (engine verb 2),
    // leaving a caret strictly inside the link, with no key pressed since.
    static bool OpensLink(std::int64_t verb, KVGenericRange<int> selection, KVGenericRange<int> link,
                          std::int32_t lastEventKind);

    // ---- Focus ----
    // The view gained the keyboard focus: the edit becomes its text's pane, and the text active
    // (caret and selection shown).
    void BeginFocus();
    // The view lost the focus: the selection becomes a caret at the start of the text (without
    // scrolling to it), the text is scrolled back to its origin, the edit stops being the text's
    // pane, and the text shows inactive.
    void EndFocus();
    // The view's window went to the back, keeping the view as its focus: the text shows inactive
    // and keeps its selection and scroll position for the return.
    void SuspendFocus();

    // ---- Selection and the mouse ----
    // Places the caret at the point (view coordinates), as a press and release there would.
    void ClickAt(const KVGenericPoint<int>& point);
    // Selects the word around the offset under the point (view coordinates).
    void SelectWordAt(const KVGenericPoint<int>& point);
    // A drag of the mouse goes to the edit's mouse listener.
    using KVTextDisplay::MouseDragged;
    void MouseDragged(const KVMouseEvent& event);
    // Selects the range in the text, the highlight growing in place where one end stays.
    void ChangeSelection(const KVRangeSpec& range, Caret caret);
    // The text's current selection, in UTF-16 offsets.
    KVGenericRange<int> GetSelection() const;

    // ---- Messages to the edit's handlers ----
    // Dispatches kEditEscapeKeyPressed.
    void SendEscapeKey();
    // Dispatches a KVTabKeyMessage, Shift held when `shift` is not 0.
    void SendTabKey(int shift);
    // Dispatches kEditModified and posts it with the edit as sender; called after the text took a
    // typed character or composed text.
    void AnnounceModified();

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
    // The same margin left and top (and so, by the text rectangle's rule, right and bottom).
    void SetInset(int margin) { mInsets = {margin, margin, 0, 0}; }
    const Insets& GetInsets() const { return mInsets; }
    // The rectangle the edit takes in its view, as last set by FrameChanged.
    const KVGenericRect<int>& GetEditRect() const { return mEditRect; }

    // The text's rectangle inside the edit rectangle `bounds`.
    virtual KVGenericRect<int> TextRectFromBounds(const KVGenericRect<int>& bounds) const = 0;
    // The view's bounds become the frame (SetFrame).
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
    // The key through a handler the display's key-handler factory makes for it; true when one
    // used it, false (nothing done) when the edit has no factory.
    bool RunKeyHandler(const KVKeyEvent& event);
    // An arrow or page-navigation key moves the caret or the selection.
    virtual void HandleNavigation(const KVKeyEvent& event);
    // Escape: dispatched to the handlers (SendEscapeKey), then the owner ends the editing unless a
    // handler destroyed the edit meanwhile.
    virtual void HandleEscape();
    // Tab: dispatched to the handlers (SendTabKey), then the owner moves on to the next field, or
    // back to the previous one, unless a handler destroyed the edit meanwhile.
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

protected:
    // Whether Draw draws the placeholder; an owner that draws its own says no.
    virtual bool DrawsPlaceholder() const { return true; }

private:
    void MarkLinks(const std::string& utf8);
    // Edits the text in place of the one before: the edit observes it, clicks go to it.
    void ShareText(const std::shared_ptr<KVFolioText>& text);
    static bool IsReturnKey(const KVKeyEvent& event);
    // The single-line text's rectangle widened to the text's measured width.
    void FitSingleLineWidth();

    std::shared_ptr<KVFolioText> mText;
    KVFolioTextEditOwner* mOwner = nullptr;
    Insets mInsets;
    KVString mPlaceholder;
    KVFontSpec mPlaceholderFont;
    KVGenericRect<int> mEditRect;
    bool mMultiLine = true;
    bool mDrawFrame = true;
    // Set while the edit is destroyed.
    bool mEnding = false;
    // The text changed since ClearModified.
    bool mModified = false;
    // Ends with the edit: a caller that dispatched a message sees whether a handler destroyed it.
    std::shared_ptr<const bool> mLife = std::make_shared<const bool>(true);
};
