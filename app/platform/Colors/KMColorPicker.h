#pragma once
// KMColorPicker: the one colour panel of the process, shown for an item.

#include <functional>

#include "dialogs/Colors/KVColorPicker.h"

class QColorDialog;

// Shows the process's one colour panel, a QColorDialog that is not modal (the writer goes on
// working while it is open), with the program's named colours as its custom colours. The
// picker made last is the panel's target: the colour the writer confirms with OK goes to its
// action, as long as its owner has not gone (an owner drops its action with DropTarget when it
// goes). Shown while a modal dialog runs, the panel stands over that dialog, so that it takes
// the pointer and the keys (a window of its own would be blocked by the dialog). Main thread only.
class KMColorPicker : public KVColorPicker {
public:
    using Action = std::function<void(const KVColor&)>;
    static constexpr const char* kPanelObjectName = "colorPanel";
    static constexpr const char* kPanelTitle = "Colors";

    // `owner` identifies the caller for DropTarget.
    KMColorPicker(const void* owner, Action action);

    KVColor ShowPanel(const KVColor* color) override;

    // The panel, made on first use; null when none was made yet (`make` false).
    static QColorDialog* GetPanel(bool make = false);
    // The owner's action is the panel's target no more.
    static void DropTarget(const void* owner);
    // Hides the panel (a modal dialog that showed it does so when it closes) and frees it from the
    // dialog it stood over.
    static void HidePanel();
    // The owner of the panel's target; null without one.
    static const void* GetTargetOwner();

private:
    const void* mOwner;
    Action mAction;
};
