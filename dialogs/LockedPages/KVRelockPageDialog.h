#pragma once
// KVRelockPageDialog: the question of which locked page relocking starts from.

#include <cstdint>
#include <string>
#include <vector>

#include "script/Pages/KVLockedPageMgr.h"

// Lists the labels of the locked pages a relock may start from and answers the user's choice:
// status 0 with the selected row (-1 when none) after OK, status 1 with row -1 after Cancel. The
// platform form shows the list modally (Run). Main thread only.
class KVRelockPageDialog {
public:
    struct UserChoice {
        std::int32_t status = 1;
        std::int32_t row = -1;
        bool operator==(const UserChoice&) const = default;
    };

    virtual ~KVRelockPageDialog() = default;

    virtual UserChoice Run(const std::vector<std::string>& labels) = 0;

    // The locked-page manager's reading of an answer: only OK counts as not cancelled.
    static KVLockedPageMgr::PageChoice ToPageChoice(const UserChoice& choice);
    // The manager's chooser over the dialog (not owned; it outlives the chooser).
    static KVLockedPageMgr::PageChooser MakeChooser(KVRelockPageDialog& dialog);

protected:
    KVRelockPageDialog() = default;
};
