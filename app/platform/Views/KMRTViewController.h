#pragma once
// KMRTViewController: the text view controller of a plain text document.

#include <memory>

#include "app/platform/Views/KMFolioTextViewController.h"

class KVFolioText;

// The text view controller as a text document shows it: its ruler edits tab stops (a
// screenplay's does not).
class KMRTViewController : public KMFolioTextViewController {
    Q_OBJECT

public:
    explicit KMRTViewController(std::weak_ptr<KVFolioText> text, QWidget* parent = nullptr);

    bool HasRulerTabStops() const override { return true; }
};
