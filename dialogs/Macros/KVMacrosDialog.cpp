#include "dialogs/Macros/KVMacrosDialog.h"

#include <stdexcept>

#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVSPText.h"

KVMacrosDialog::KVMacrosDialog(KVSPText& text) : mText(text), mMacros(text.GetMacros()) {
    mChoices.push_back(kNoElement);
    for (const KVElement& element : text.GetElements().GetElements()) {
        mChoices.push_back(element.GetDisplayName());
        mChoiceNames.push_back(element.GetName());
    }
    if (!mMacros.empty()) mSelected = 0;
}

std::string KVMacrosDialog::ShortcutFor(int index) {
    const int digit = index < 10 ? (index + 1) % 10 : (index - 9) % 10;
    return std::string(index < 10 ? "011" : "111") + static_cast<char>('0' + digit);
}

std::string KVMacrosDialog::LabelFor(int index, const std::string& name) {
    KVMacroObject keys;
    keys.SetShortcut(ShortcutFor(index));
    return keys.GetShortcutText() + (name.empty() ? ":" : ": " + name);
}

std::vector<std::string> KVMacrosDialog::GetRowLabels() const {
    std::vector<std::string> labels;
    for (int row = 0; row < GetCount(); ++row) labels.push_back(GetRowLabel(row));
    return labels;
}

std::string KVMacrosDialog::GetRowLabel(int row) const {
    return LabelFor(row, GetMacro(row).GetName());
}

const KVMacroObject& KVMacrosDialog::GetMacro(int row) const {
    if (row < 0 || row >= GetCount()) throw std::out_of_range("no macro at that row");
    return mMacros[static_cast<std::size_t>(row)];
}

int KVMacrosDialog::ChoiceOf(const std::string& elementName) const {
    for (std::size_t i = 0; i < mChoiceNames.size(); ++i)
        if (mChoiceNames[i] == elementName) return static_cast<int>(i) + 1;
    return 0;
}

void KVMacrosDialog::SelectRow(int row) {
    if (row >= 0 && row < GetCount()) mSelected = row;
}

void KVMacrosDialog::SelectPrevious() {
    if (GetCount() == 0) return;
    SelectRow(mSelected <= 0 ? GetCount() - 1 : mSelected - 1);
}

void KVMacrosDialog::SelectNext() {
    if (GetCount() == 0) return;
    SelectRow(mSelected < 0 || mSelected >= GetCount() - 1 ? 0 : mSelected + 1);
}

KVMacroObject* KVMacrosDialog::Selected() {
    return mSelected >= 0 && mSelected < GetCount() ? &mMacros[static_cast<std::size_t>(mSelected)] : nullptr;
}

std::string KVMacrosDialog::ElementAt(int choice) const {
    if (choice <= 0 || choice > static_cast<int>(mChoiceNames.size())) return kNoElement;
    return mChoiceNames[static_cast<std::size_t>(choice - 1)];
}

void KVMacrosDialog::SetName(const std::string& name) {
    if (KVMacroObject* macro = Selected()) macro->SetName(name);
}

void KVMacrosDialog::SetText(const std::string& text) {
    if (KVMacroObject* macro = Selected()) macro->SetText(text);
}

void KVMacrosDialog::SetElementChoice(int choice) {
    if (KVMacroObject* macro = Selected()) macro->SetElement(ElementAt(choice));
}

void KVMacrosDialog::SetTransitionChoice(int choice) {
    if (KVMacroObject* macro = Selected()) macro->SetTransition(ElementAt(choice));
}

void KVMacrosDialog::Apply() {
    if (GetCount() == kMacroCount)
        for (int i = 0; i < kMacroCount; ++i)
            mMacros[static_cast<std::size_t>(i)].SetShortcut(ShortcutFor(i));
    mText.GetMacros() = mMacros;
}
