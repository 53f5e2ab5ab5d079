#pragma once
// KMAdjustPageDialog: the chooser of the locked page a change applies to.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "script/Pages/KVLockedPageMgr.h"

class QListWidget;

// A one-column list of page labels in the caller's order (never changed here), with OK and
// Cancel. The answer is the button (0 OK, 1 Cancel) and the chosen row (from 0; -1 when none is
// selected or the dialog was cancelled), also as one 64-bit value with the button in the low half
// and the row in the high half. Application-modal. Main thread only.
class KMAdjustPageDialog : public QDialog {
public:
    static constexpr const char* kTitle = "Adjust Locked Page";

    explicit KMAdjustPageDialog(const std::vector<std::string>& labels, QWidget* parent = nullptr);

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
