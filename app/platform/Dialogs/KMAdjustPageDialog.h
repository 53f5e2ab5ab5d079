#pragma once
// KMAdjustPageDialog: the chooser of the locked page a change applies to; KMRelockPageDialog: the
// same window asking which locked page relocking starts from.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/LockedPages/KVRelockPageDialog.h"
#include "script/Pages/KVLockedPageMgr.h"

class QListWidget;

// A one-column list of page labels in the caller's order (never changed here), with OK and
// Cancel. The answer is the button (0 OK, 1 Cancel) and the chosen row (from 0; -1 when none is
// selected or the dialog was cancelled), also as one 64-bit value with the button in the low half
// and the row in the high half. Application-modal. Main thread only.
class KMAdjustPageDialog : public QDialog {
public:
    static constexpr const char* kTitle = "Adjust Locked Page";
    static constexpr const char* kRelockTitle = "Relock Pages";

    // Adjusting a page asks which page to move; relocking which page to start from, with the
    // first row (the insertion point's page) selected.
    enum class Purpose { kAdjust, kRelock };

    explicit KMAdjustPageDialog(const std::vector<std::string>& labels, QWidget* parent = nullptr,
                                Purpose purpose = Purpose::kAdjust);

    struct UserChoice {
        std::int32_t button = 1;
        std::int32_t row = -1;
        std::uint64_t Packed() const {
            return static_cast<std::uint32_t>(button) |
                   (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32);
        }
    };

    UserChoice GetUserChoice() const { return mChoice; }
    QListWidget& GetPageTable() const { return *mTable; }
    void Ok();
    void Cancel();

    // The page chooser the locked-page actions use: runs the dialog over the active window.
    static KVLockedPageMgr::PageChoice Choose(const std::vector<std::string>& labels);

private:
    QListWidget* mTable = nullptr;
    UserChoice mChoice;
};

// Relocking's question: the chooser window over the active window, run modally.
class KMRelockPageDialog : public KVRelockPageDialog {
public:
    UserChoice Run(const std::vector<std::string>& labels) override;

    // The relock chooser the locked-page actions use.
    static KVLockedPageMgr::PageChoice Choose(const std::vector<std::string>& labels);
};
