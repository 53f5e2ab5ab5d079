#pragma once
// KMSPSplitView: where the split-view controls of a script window (menus, pop-ups, segmented
// controls, toolbar items) land and are validated.

#include <QObject>

#include <cstdint>
#include <functional>

#include "app/platform/Commands/KMCommandValidator.h"

class KVSplitView;

// Every control carries a split-view command id as its tag (or maps a segment to one); the
// actions turn it into a command of the split view's command factory and run it, the validation
// asks the same factory. The split view is asked for when needed (the window object makes it
// after the controls exist); without one the actions and the validation do nothing. A command id
// of 0 is ignored, and a command runs only when it validates as enabled at that moment, so a
// control whose state went stale (a collaboration session began) cannot run it. Main thread only.
class KMSPSplitView : public QObject, public KMCommandValidator {
    Q_OBJECT

public:
    using SplitViewSource = std::function<KVSplitView*()>;

    // Always enabled for the split view's controls.
    static constexpr std::int32_t kAlwaysEnabledCommand = 7100;
    // Segments of the split control (0 unsplit, 1 side by side, 2 stacked) and of the script
    // view-mode control (0 normal, 1 page, 2 speed view).
    static constexpr int kSplitSegmentCount = 3;
    static constexpr int kViewSegmentCount = 3;

    explicit KMSPSplitView(SplitViewSource splitView, QObject* parent = nullptr);

    KVSplitView* GetMacSplitView() const { return mSplitView ? mSplitView() : nullptr; }

    // The command of a segment of the split control: 50306 less the segment; 0 for any other.
    static std::int32_t SplitCommandForSegment(int segment);
    // The command of a segment of the view-mode control: 50309, 7102, 50308; 0 for any other.
    static std::int32_t ViewCommandForSegment(int segment);
    // The usage event that ProcessSplitViewCommand records for an id; empty for the others.
    static const char* SplitViewEventFor(std::int32_t commandID);

    // The actions; each answers whether a command ran.
    bool ProcessSegmentedControl(int segment);
    bool ProcessSplitCommand(std::int32_t commandID);
    // The view commands redraw the split view's panels afterwards.
    bool ProcessViewCommand(std::int32_t commandID);
    bool ProcessViewSegmentedControl(int segment);
    // The index-card control gives the tag of its selected segment.
    bool ProcessIndexCardViewSegmentedControl(std::int32_t segmentTag);
    // Records the id's usage event (empty category and value) before it runs.
    bool ProcessSplitViewCommand(std::int32_t commandID);
    bool ProcessCommandFactoryCommand(std::int32_t commandID);

    // 7100 enabled; 50307 (swap) enabled while split, unless the factory restricts the split
    // view's commands; every other id as the factory's command sets it.
    void UpdateCommand(KVCommandUIObject& command) override;

private:
    bool Run(std::int32_t commandID);
    void Redisplay() const;

    SplitViewSource mSplitView;
};
