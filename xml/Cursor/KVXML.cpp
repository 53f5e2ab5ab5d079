#include "xml/Cursor/KVXML.h"

#include "Common/Core/KVException.h"
#include "xml/Cursor/KVXMLElementForm.h"

void KVXML::WriteStreamedChild(const std::string& name, const std::function<void(KVXML&)>& write) {
    CreateChild(name);
    write(*this);
    MoveToParent();
}

std::unique_ptr<KVXMLKeptChildren> KVXML::KeepChildren(const std::function<void(KVXML&)>&) {
    return nullptr;
}

bool KVXML::AppendKept(const KVXMLKeptChildren&) {
    return false;
}

void KVXML::SetPlainAttribute(const std::string& name, const std::string& value) {
    SetAttribute(name, value);
}

void KVXML::AppendPlainElement(const KVXMLElementForm& form, std::span<const std::string_view> values) {
    KV_ASSERT(values.size() <= form.GetAttributes().size());
    CreateChild(form.GetName());
    for (std::size_t i = 0; i < values.size(); ++i)
        SetPlainAttribute(form.GetAttributes()[i], std::string(values[i]));
    MoveToParent();
}
