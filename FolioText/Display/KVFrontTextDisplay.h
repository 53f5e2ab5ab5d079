#pragma once
// KVFrontTextDisplay: how a text asks the application to redraw its frontmost text display.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"

// The application shell installs the form that knows its displays (SetInstance or SetCreator);
// the default one has no display to refresh. Main thread only.
class KVFrontTextDisplay : public KVAbstractSingleton<KVFrontTextDisplay> {
public:
    ~KVFrontTextDisplay() override = default;

    // Redraws the text display in front, if there is one.
    virtual void Refresh();

    // The default form, which does nothing.
    static std::unique_ptr<KVFrontTextDisplay> Create();
};
