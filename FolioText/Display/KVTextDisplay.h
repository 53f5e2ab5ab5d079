#pragma once
// KVTextDisplay: the cross-platform half of every pane that shows a text object on screen.

#include <memory>
#include <optional>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVTextInterface.h"
#include "Common/UI/KVDisplayPane.h"
#include "Common/Undo/KVUndoable.h"
#include "FolioText/Display/KVDrawPrepMgr.h"
#include "FolioText/Display/KVTextPane.h"

class KVCommandUIObject;
class KVKeyListener;
class KVTextPaneCommandFactory;

// Sits between one text (reached through its KVTextInterface) and the platform view that draws
// it. One text may be shown by several panes at once (the halves of a split window), so each
// pane keeps its own selection, typing font and paint surface and hands them to the text when it
// becomes the active pane or draws. Keys go through the pane's key-handler factory, mouse events
// through its mouse listener, command ids through its command factory. The platform pane
// implements the pure operations. Main thread only.
class KVTextDisplay : public KVDrawPrepMgr,
                      public KVDisplayPane,
                      public KVObserver,
                      public KVUndoable,
                      public KVTextPane {
public:
    using Range = KVGenericRange<int>;

    // The notifications a pane posts, with its KVDisplayPane subject as sender unless noted.
    static constexpr const char* kSelectionChanged = KVNotificationNames::kSelectionChanged;
    static constexpr const char* kSelectionDidChange = "Selection Did Change";
    static constexpr const char* kPaneActivated = KVNotificationNames::kPaneActivated;
    static constexpr const char* kTextPaneDestroyed = "Text Pane Destroyed";
    // Posted with no sender.
    static constexpr const char* kUserChangedSelection = KVNotificationNames::kUserChangedSelection;
    static constexpr const char* kParagraphStyleChanged = KVNotificationNames::kParagraphStyleChanged;
    // The notifications a pane follows from its text, and from anyone.
    static constexpr const char* kScrollPositionChanged = KVNotificationNames::kScrollPositionChanged;
    static constexpr const char* kTextAboutToDraw = KVNotificationNames::kTextAboutToDraw;
    static constexpr const char* kFontChanged = KVNotificationNames::kFontChanged;
    static constexpr const char* kTextChanged = KVNotificationNames::kTextChanged;
    static constexpr const char* kScriptNoteDataUpdated = KVNotificationNames::kScriptNoteDataUpdated;
    static constexpr const char* kAllScriptNoteDataUpdated = KVNotificationNames::kAllScriptNoteDataUpdated;
    static constexpr const char* kDocumentBeingOpened = KVNotificationNames::kDocumentBeingOpened;
    static constexpr const char* kDocumentFinishedOpening = KVNotificationNames::kDocumentFinishedOpening;
    static constexpr const char* kThemeChanged = KVNotificationNames::kThemeChanged;
    static constexpr const char* kMaxScrollMayHaveChanged = KVNotificationNames::kMaxScrollMayHaveChanged;
    // The undo action of ReplaceSelectionText.
    static constexpr int kReplaceSelectionAction = 18;

    KVTextDisplay();
    ~KVTextDisplay() override;

    // ---- Drawing bracket ----
    // The pane's own paint surface.
    virtual KVPaintSurface GetPaintSurface() = 0;
    // Binds the text to this pane's surface and selection before the text draws.
    void PrepareToDraw() override;
    // Gives the text back the surface saved by PrepareToDraw.
    void DoneDrawing() override;
    // The text's notice of a coming change over [start, end); nothing here.
    void NotifyChange(int start, int end) override;
    // The platform pane locks its view's focus; nothing here.
    virtual void LockFocus();
    virtual void UnlockFocus();

    // ---- Selection and scrolling ----
    // Makes the resolved range the text's selection and this pane's cached selection.
    void SetSelection(const KVRangeSpec& spec, bool redraw) override;
    virtual KVGenericPoint<int> GetScrollPosition() = 0;
    // The platform pane tells its view controller that the text scrolled.
    virtual void DidScroll() = 0;
    // Hands the view bounds to the text's scrollable, then adopts its scroll position.
    void ViewResized() override;
    // Passes the verbs to the text's scrollable, then adopts its scroll position.
    void Scroll(int horizontalVerb, int verticalVerb) override;
    // True when the character at the selection start lies wholly inside the text's visible area.
    virtual bool IsSelectionStartVisible();
    virtual void OnScrollPositionChanged();
    // Re-reads the text's selection after the text changed it.
    virtual void UpdateSelection();
    // Adopts the text scrollable's scroll position into the pane.
    virtual void SyncScrollPosition();
    // Redraws the whole pane.
    virtual void Refresh() = 0;
    virtual void EnableInteraction() = 0;
    virtual void DisableInteraction() = 0;
    // True when the pane's view is its window's focus.
    bool HasFocus() override = 0;

    // ---- Notifications and activation ----
    void Notify(const KVNotification& notification) override;
    // The clipboard type names the shown text can read.
    virtual std::vector<KVString> GetScrapTypes();
    // Makes this pane the text's active pane: its surface, mouse listener, selection and typing
    // font go to the text; then "Pane Activated".
    void Activate() override;
    // Gives the key to the text's key listener.
    void PassKeyToText(KVKeyEvent& event) override;

    // ---- Undo: the text's undoable ----
    KVUndoMgr* GetUndoMgr() override;
    std::unique_ptr<KVUndoObject> CreateUndoObject(int kind) override;

    KVScrollable* GetScrollable() override = 0;
    // Top of the selection-start character minus the top of the text's visible area, in points.
    virtual int GetSelectionStartOffsetInView();
    // Makes the text draw into this pane's paint surface.
    virtual void AttachPaintSurface() = 0;
    virtual KVUndoable* GetTextUndoable() = 0;
    virtual KVKeyListener* GetTextKeyListener() = 0;
    // Called after every change of the cached selection, with the old one.
    virtual void SelectionDidChange(const Range& oldSelection);
    // The shown text changed (its "Text Changed").
    virtual void TextChanged();
    // One range: the cached selection.
    RangeList GetSelectedRanges() override;
    // The first range, as SelectRange does (another panel's selection handed to this one).
    void SelectRanges(const RangeList& ranges) override;
    // Selects the range without redraw and puts its top at the top of the view; nothing without
    // a range.
    virtual void SelectRange(const std::optional<Range>& range);

    // ---- Non-virtual operations ----
    // The cached selection {start, end}.
    Range GetSelection() const { return mSelection; }
    // Scrolls the range into view in the mode (a KVScrollable::RangeMode) and adopts the new
    // position; then, when the cached selection is not empty, tells the text with the selected
    // text and range (a screenplay text sends it on to its collaborators).
    void ScrollToRange(int mode, const KVRangeSpec& spec);
    // UpdateSelection, SyncScrollPosition, Refresh.
    void UpdateDisplay();
    // Replaces the cached selection's range by the UTF-8 text, as one undo step.
    void ReplaceSelectionText(const KVString& text);
    void SetTypingFont(const KVFontDesc& font) { mTypingFont = font; }
    const KVFontDesc& GetTypingFont() const { return mTypingFont; }
    // Runs the key through a handler of the key-handler factory; true when it was handled.
    bool HandleKeyEvent(const KVKeyEvent& event);
    // The mouse entries of the platform view (called inside StSetDisplayPane).
    KVMouseListener* MouseDown(KVMouseEvent& event) override;
    void MouseDragged(KVMouseEvent& event) override;
    void MouseUp(KVMouseEvent& event) override;
    // Inserts dropped data at the offset; a move within the same text first removes the dragged
    // selection. The caller opens an undo scope around it.
    void ReceiveDrop(const KVTextInterface::DropData& data, int dropOffset, bool sameSource, bool copy);
    // Makes the command for the id and executes it; false when no command answers the id.
    bool ExecuteCommand(int commandID);
    // Lets the command for the item's tag update the item; false when none answers the tag.
    bool UpdateCommand(KVCommandUIObject& item);
    // Takes ownership of the factory (not null); deletes the previous one.
    void SetCommandFactory(std::unique_ptr<KVTextPaneCommandFactory> factory);
    KVTextPaneCommandFactory& GetCommandFactory() const { return *mCommandFactory; }
    // Registers the pane for its text's notifications and the document and theme ones; called
    // once by the window's text view when the text is attached.
    void RegisterObservers();
    // Stops hearing the text's notifications that RegisterObservers registered, as a display does
    // that leaves one text for another.
    void UnregisterTextObservers(KVTextInterface& text);

    // For the scope guards.
    void SetTrackingInput(bool tracking) { mTrackingInput = tracking; }
    bool IsTrackingInput() const { return mTrackingInput; }

private:
    // The single place where the cached selection is written.
    void ChangeCachedSelection(const Range& selection);
    void RefreshTypingFont();
    // The sender this pane posts with.
    const void* PaneSender() const;
    void PostFromPane(const char* name) const;
    bool IsOwnText(const void* sender);
    void NotifyFocused(const std::string& name, const KVNotification& notification);
    // Remembers the text this pane made itself the active pane of, until that text is destroyed.
    void ShowText(KVTextInterface& text);
    // A destroyed pane leaves no pointer to itself or its mouse listener in the text it showed.
    void LeaveShownText();
    // Deletes the dragged selection of a move and answers the drop offset in the shorter text;
    // nullopt when the drop lies inside the dragged selection.
    std::optional<int> RemoveMovedSelection(KVTextInterface& text, int dropOffset);

    Range mSelection{0, 0};
    bool mTrackingInput = false;
    std::unique_ptr<KVTextPaneCommandFactory> mCommandFactory;
    KVPaintSurface mSavedSurface;
    KVFontDesc mTypingFont;
    bool mOpening = false;
    // The text whose active pane this pane last became; null once that text is destroyed.
    KVTextInterface* mShownText = nullptr;
};
