#include "dialogs/LockedPages/KVRelockPageDialog.h"

KVLockedPageMgr::PageChoice KVRelockPageDialog::ToPageChoice(const UserChoice& choice) {
    if (choice.status != 0) return {true, -1};
    return {false, choice.row};
}

KVLockedPageMgr::PageChooser KVRelockPageDialog::MakeChooser(KVRelockPageDialog& dialog) {
    return [&dialog](const std::vector<std::string>& labels) { return ToPageChoice(dialog.Run(labels)); };
}
