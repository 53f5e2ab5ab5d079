#include "dialogs/NamesDatabase/KVNamesDatabaseDialog.h"

#include "Common/Strings/KVString.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPText.h"

void KVNamesDatabaseDialog::LookUp(const std::string& letters) {
    Reset();
    mNames = mDatabase.FindNames(letters).names;
    for (const std::string& name : mNames) {
        KVString shown(name);
        shown.ToTitleCase(1);
        mShown.push_back(shown.ToStdString());
    }
}

void KVNamesDatabaseDialog::Reset() {
    mNames.clear();
    mShown.clear();
}

bool KVNamesDatabaseDialog::CanAdd(int row, const KVSPText* text) const {
    return text != nullptr && row >= 0 && row < static_cast<int>(mNames.size());
}

bool KVNamesDatabaseDialog::AddToSmartType(int row, KVSPText* text) const {
    if (!CanAdd(row, text)) return false;
    KVSmartTypeLists(*text).AddParagraph(mNames[static_cast<std::size_t>(row)], KVElementTypes::kCharacter);
    return true;
}
