#pragma once
// KMRTView: the panel of a rich-text document.

#include <cstdint>

#include "Common/App/KVTimeHandler.h"
#include "app/platform/SplitView/KMTextView.h"

// A text view controller over a rich text, without a document. Its ruler follows the selection's
// paragraph formatting on every idle pass, from construction to destruction.
class KMRTView : public KMTextView, public KVTimeHandler {
public:
    // The ruler's period, in clock ticks: short enough to run on every idle pass.
    static constexpr std::int32_t kRulerPeriod = 2500;

    // Takes the controller (not null) over.
    explicit KMRTView(KMFolioTextViewController* controller);
    ~KMRTView() override;

    int GetType() const override;
    // A rich text has the page view only.
    std::int32_t GetDisplayMode() const override;
    void SetDisplayMode(std::int32_t /*mode*/) override {}
    bool IsRichTextView() const override { return true; }

    // The ruler shows the paragraph formatting at the selection.
    void UpdateRuler();
    void DoTimedAction() override { UpdateRuler(); }
};
