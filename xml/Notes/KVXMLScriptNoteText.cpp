#include "xml/Notes/KVXMLScriptNoteText.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"

namespace KVXMLScriptNoteText {

std::string PlainText(KVFolioText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

}  // namespace KVXMLScriptNoteText
