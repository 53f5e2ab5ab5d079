#pragma once
// KMTagEditController: the script window's tag editor on Linux, a popup beside the selection.

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "tagging/Edit/KVTagEditController.h"

class KMTagEditPopover;
class KVSPText;

// A selection made in tag mode starts a 0.2 s timer (restarted while Shift or the left mouse
// button is held); when it fires and the script's text view has the focus, the popup opens beside
// the selection. Scrolling 50 or more, an empty selection and leaving tag mode close it. The
// window's tag display manager owns the controller and calls it. Main thread only.
class KMTagEditController : public KVTagEditController {
public:
    static constexpr int kPopupDelayMs = 200;
    // The width added to the selection's rectangle, so that the popup's arrow side clears it.
    static constexpr int kAnchorExtraWidth = 7;

    explicit KMTagEditController(KVTagDisplayMgr& displayMgr);
    ~KMTagEditController() override;

    // The view that shows the script's text (not owned): the popup opens only while it has the
    // focus, beside the selection's rectangle in its coordinates.
    void SetTextView(QWidget* view);
    // Asks for the view each time instead (a window whose panels change); empty: the set view.
    using TextViewSource = std::function<QWidget*()>;
    void SetTextViewSource(TextViewSource source) { mTextViewSource = std::move(source); }
    QWidget* GetTextView() const { return mTextViewSource ? mTextViewSource() : mTextView.data(); }
    // The rectangle of a range in the text view's coordinates; the default asks the script's
    // text for the range's bounds in view units.
    using RangeRect = std::function<QRect(const KVGenericRange<int>& range)>;
    void SetRangeRect(RangeRect rangeRect) { mRangeRect = std::move(rangeRect); }

    // True while any shown window says it is the spelling panel.
    bool IsSpellingPanelShown() override;
    bool BeginEdit(const KVGenericRange<int>& range) override;
    void EndEdit() override;
    bool IsShown() override;
    void Refresh() override;
    // The edits, then the text redrawn there: in tag mode tagged text shows its category's look.
    bool TagSelection(const KVGenericRange<int>& range, const std::string& name,
                      const KVUUID& category) override;
    bool TagAll(const std::string& name, const KVUUID& category, const std::string& target) override;
    void DeleteTag(const KVGenericRange<int>& range, const KVUUID& definition) override;

    KMTagEditPopover& GetPopover() { return *mPopover; }
    bool IsPending() const { return mTimer.isActive(); }
    // The anchor given to the popup: the selection's rectangle, kAnchorExtraWidth wider.
    const QRect& GetAnchor() const { return mAnchor; }
    // The timer's handler: restarts the timer while Shift or the left mouse button is held,
    // otherwise shows the popup.
    void PopupTimerExpired();

    // The script's text of a range, and the text's length (UTF-16 units).
    std::string GetTextOf(const KVGenericRange<int>& range) const;
    QRect ViewRectOf(KVSPText& text, const KVGenericRange<int>& range) const;
    int GetTextLength() const;

    // The property a window sets to true to say that it is the spelling panel.
    static constexpr const char* kSpellingPanelProperty = "korvelSpellingPanel";

private:
    void Show();

    QTimer mTimer;
    QPointer<QWidget> mTextView;
    TextViewSource mTextViewSource;
    RangeRect mRangeRect;
    std::unique_ptr<KMTagEditPopover> mPopover;
    QRect mAnchor;
};
