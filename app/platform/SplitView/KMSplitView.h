#pragma once
// KMSplitView: the split view of a script window over a QSplitter.

#include <QPointer>
#include <QSplitter>

#include <cstdint>
#include <memory>

#include "Common/Notify/KVObserver.h"
#include "app/SplitView/KVSplitView.h"
#include "app/platform/SplitView/KMPaneViewFactory.h"

class KMView;

// The splitter (not owned; the window's) holds the widgets of the panel views, which the split
// view owns. The divider position is the first panel's extent along the split: its width side by
// side, its height stacked. Main thread only.
class KMSplitView : public KVSplitView, public KVObserver {
public:
    // What splitting records in the option bits.
    static constexpr std::uint32_t kSplitOptions = 0x840;

    explicit KMSplitView(QSplitter* splitter);
    ~KMSplitView() override;

    KVView* GetFirstView() const override;
    KVView* GetSecondView() const override;
    KVView* GetActiveView() const override;
    bool ActivateView(KVView* view) override;
    int GetActivePanel() const override;
    bool SetPanelType(int panel, int kind, std::int32_t mode) override;
    int GetOrientation() const override;
    void SetOrientation(int orientation) override;
    void SwapPanels() override;
    std::int16_t GetPosition() const override;
    void SetPosition(std::int16_t position) override;

    // On "Pane Deactivated" both panels redraw.
    void Notify(const KVNotification& notification) override;

    // Whether a coordinate along the split lies past the divider (as the divider was last placed).
    bool IsBeyondDivider(std::int16_t coordinate) const;
    QSplitter* GetSplitter() const { return mSplitter; }
    std::uint32_t GetOptionBits() const { return mOptionBits; }

private:
    void SetPanels(int orientation, std::unique_ptr<KMView> second, std::int16_t requested,
                   std::uint32_t options);
    // The splitter's extent along the split in pixels (0 without a splitter).
    int GetExtent() const;
    // Puts the divider at the position; a splitter not shown yet (a window being opened) gets it
    // again each time it is resized until it shows, as it takes its size only then.
    void ApplyPosition(std::int16_t position);
    void ApplyPendingPosition();
    void RemovePanel(int panel);
    void RemoveView(const KVView* view);
    void PostPaneActivated() const;

    QPointer<QSplitter> mSplitter;
    KMPaneViewFactory mFactory;
    std::unique_ptr<KMView> mFirst;
    std::unique_ptr<KMView> mSecond;
    std::uint32_t mOptionBits = 0;
    std::int16_t mDividerPosition = 0;
    std::int16_t mRequestedPosition = 0;
    std::int16_t mPendingPosition = 0;
    QPointer<QObject> mResizeWatcher;
};
