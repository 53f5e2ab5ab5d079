#pragma once
// KMSegmentedControlToolbarItem: a toolbar item that shows a segmented control, each segment a
// command.

#include <cstdint>
#include <span>

#include "app/platform/Toolbar/KMToolbarItem.h"

class KMCommandValidator;
class KMFolioTextView;
class KVCommandUIObject;
class QAbstractButton;
class QButtonGroup;

// The control is a row of tool buttons in a button group (KMSegmentedControlCommandUIObject): a
// segment's id in the group is its command id (its tag), its index its place in the row.
// Choosing a segment hands its command id to the command handler (ChooseSegment). The validator
// is the object the subclasses ask when they do not ask the window's first responder; not
// owned, may be null. Main thread only.
class KMSegmentedControlToolbarItem : public KMToolbarItem {
    Q_OBJECT

public:
    // A command to validate and the segment that shows it (-1: the segment whose tag is the id).
    struct SegmentCommand {
        std::int32_t commandID;
        int segment;
    };

    KMSegmentedControlToolbarItem(const QString& label, bool exclusive, QObject* parent = nullptr);
    ~KMSegmentedControlToolbarItem() override;

    QButtonGroup* GetSegmentedControl() const { return mControl; }
    // The segment at the index; null outside the row.
    QAbstractButton* GetSegment(int index) const;
    int GetSegmentCount() const;
    // Adds a segment at the end of the row; checkable segments show a state.
    QAbstractButton& AddSegment(std::int32_t tag, const QString& title, bool checkable);

    void SetValidator(KMCommandValidator* validator) { mValidator = validator; }
    KMCommandValidator* GetValidator() const { return mValidator; }

    // The application's veto of the handle's command: when it is vetoed every segment is
    // deselected, the control and each segment disabled, and the answer is true; otherwise the
    // control and each segment are enabled and the answer is false.
    bool IsClipped(const KVCommandUIObject& command);

    // A segment was chosen: by default its tag goes to the command handler.
    virtual void ChooseSegment(int index);

protected:
    // Asks the validator about each command through a segmented command UI object, after the
    // first command's veto (as IsClipped). The segments start disabled in the answers, so a
    // validator that enables nothing leaves them disabled; only the segments whose state changed
    // are set (a validation that changes nothing repaints nothing).
    void ValidateCommands(KMCommandValidator& validator, std::span<const SegmentCommand> commands);
    // Who answers for the segments of a control over the text (ValidateInTextView).
    enum class Validators { kTextView, kInstalledOrTextView };
    // What the control shows while the focus is not in a text view.
    enum class WhenAway { kDisabled, kClearedAndDisabled };
    // While the focus is in a text view, has the commands validated (ValidateCommands) by the
    // view, or by the installed validator when there is one; elsewhere disables the control.
    void ValidateInTextView(std::span<const SegmentCommand> commands, Validators validators, WhenAway away);
    // The first responder as a text view; null when the focus is elsewhere.
    KMFolioTextView* GetTextViewResponder() const;
    // Disables the control; with `deselect` also clears every segment.
    void DisableControl(bool deselect);
    void SetControlEnabled(bool enabled);
    void DeselectAll();

private:
    QButtonGroup* mControl;  // child of the view
    KMCommandValidator* mValidator = nullptr;
};

// The character styles of the selection: bold, italic, underline, all capitals and the 0x800
// style, validated by the focused text view by segment index.
class KMSegmentedControlStyleItem : public KMSegmentedControlToolbarItem {
    Q_OBJECT
public:
    static constexpr SegmentCommand kCommands[] = {{402, 0}, {403, 1}, {404, 2}, {1906, 3}, {1903, 4}};
    explicit KMSegmentedControlStyleItem(QObject* parent = nullptr);
    void Validate() override;
};

// The paragraph alignment (left, centre, right, justified), validated by the focused text view
// by tag.
class KMAlignmentToolbarItem : public KMSegmentedControlToolbarItem {
    Q_OBJECT
public:
    static constexpr SegmentCommand kCommands[] = {{412, -1}, {413, -1}, {414, -1}, {415, -1}};
    explicit KMAlignmentToolbarItem(QObject* parent = nullptr);
    void Validate() override;
};

// The revisions control: mark revised, clear revised, previous and next revision. Its validator
// (without one, the focused text view) is asked about the four commands by tag, while the focus
// is in a text view.
class KMRevisionsCtrlToolbarItem : public KMSegmentedControlToolbarItem {
    Q_OBJECT
public:
    static constexpr SegmentCommand kCommands[] = {{2200, -1}, {2201, -1}, {2206, -1}, {2205, -1}};
    explicit KMRevisionsCtrlToolbarItem(QObject* parent = nullptr);
    void Validate() override;
};

// Previous bookmark, add bookmark and next bookmark, validated by its validator (without one, the
// focused text view) by tag while the focus is in a text view.
class KMBookmarkCtrlToolbarItem : public KMSegmentedControlToolbarItem {
    Q_OBJECT
public:
    static constexpr SegmentCommand kCommands[] = {{2303, -1}, {2300, -1}, {2302, -1}};
    explicit KMBookmarkCtrlToolbarItem(QObject* parent = nullptr);
    void Validate() override;
};
