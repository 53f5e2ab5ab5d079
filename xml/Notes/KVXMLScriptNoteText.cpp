/*
 * Converts a note's text between its text object, its plain characters and saved XML, and tells by
 * comparing saved XML whether the plain characters are enough.
 */
#include "xml/Notes/KVXMLScriptNoteText.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Text/KVXMLText.h"

namespace KVXMLScriptNoteText {

std::string Written(KVFolioText& text) {
    std::unique_ptr<KVXML> document = KVXMLFactory::GetInstance().CreateXML();
    document->CreateDocument(kWrittenRoot);
    KVXMLText(*document, &text).WriteParagraphs();
    return document->SaveToString();
}

std::string PlainText(KVFolioText& text) {
    // Characters come unaltered because KVXMLScriptNoteWriter compares them with the note's text.
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

std::shared_ptr<KVFolioText> MakePlainText(const std::string& plain) {
    auto text = std::make_shared<KVFolioText>();
    if (!plain.empty()) text->InsertTextAt(KVString(plain), KVRangeSpec(0));
    return text;
}

bool IsPlain(KVFolioText& text) {
    // Both sides go through the same writer, so only a difference that would be saved counts as
    // formatting.
    return Written(text) == Written(*MakePlainText(PlainText(text)));
}

}  // namespace KVXMLScriptNoteText
