#pragma once
// KVXMLScriptNoteText: a note's text as a file holds it, and as the note's plain text.

#include <memory>
#include <string>

class KVFolioText;

// A note keeps a formatted text read from a file only when writing its plain text would lose
// something, so that the many plain notes of a script hold no text object of their own.
namespace KVXMLScriptNoteText {

// The characters of the whole text as stored, paragraph breaks included, in UTF-8.
std::string PlainText(KVFolioText& text);
// A new text holding the plain text in the formats a new text gives it.
std::shared_ptr<KVFolioText> MakePlainText(const std::string& plain);
// Whether the text is written exactly as a new text holding only its plain text.
bool IsPlain(KVFolioText& text);
// The name of the root of Written's document.
inline constexpr const char* kWrittenRoot = "Note";
// The document holding the text's paragraphs as the document format writes them, saved.
std::string Written(KVFolioText& text);

}  // namespace KVXMLScriptNoteText
