#include "xml/Cursor/KVXML.h"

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

void KVXML::AddPlainTextChild(const std::string& name, std::string_view text) {
    CreateChild(name);
    AddText(std::string(text));
    MoveToParent();
}
