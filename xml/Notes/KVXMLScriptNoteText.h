#pragma once
// KVXMLScriptNoteText: the plain text of a note's formatted text.

#include <string>

class KVFolioText;

namespace KVXMLScriptNoteText {

// The characters of the whole text as stored, paragraph breaks included, in UTF-8.
std::string PlainText(KVFolioText& text);

}  // namespace KVXMLScriptNoteText
