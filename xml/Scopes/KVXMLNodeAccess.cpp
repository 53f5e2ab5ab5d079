/*
 * Forwards each shorthand to the document's shared cursor and, for an entered scope, moves that
 * cursor up one level on destruction.
 */
#include "xml/Scopes/KVXMLNodeAccess.h"

#include "Common/Strings/KVString.h"
#include "xml/Cursor/KVXML.h"

KVXMLNodeAccess::~KVXMLNodeAccess() {
    // Nested scopes must end innermost first, since each moves up one level from wherever the
    // cursor stands.
    if (mEntered) mDocument.MoveToParent();
}

void KVXMLNodeAccess::AddText(const std::string& text) {
    mDocument.AddText(text);
}

void KVXMLNodeAccess::SetAttribute(const std::string& name, const std::string& value) {
    mDocument.SetAttribute(name, value);
}

void KVXMLNodeAccess::SetIntAttribute(const std::string& name, int value) {
    mDocument.SetIntAttribute(name, value);
}

std::string KVXMLNodeAccess::GetText() const {
    return mDocument.GetText();
}

int KVXMLNodeAccess::GetTextAsInt() const {
    return KVString(mDocument.GetText()).ToInt();
}

std::string KVXMLNodeAccess::GetAttribute(const std::string& name) const {
    return mDocument.GetAttribute(name);
}
