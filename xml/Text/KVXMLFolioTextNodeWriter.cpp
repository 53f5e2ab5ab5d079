#include "xml/Text/KVXMLFolioTextNodeWriter.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"

KVFontDesc KVXMLFolioTextNodeWriter::GetFontDesc() const {
    return mText.GetFontDesc(KVRangeSpec(mFormatRange));
}

std::string KVXMLFolioTextNodeWriter::GetString() const {
    return mText
        .GetText(KVRangeSpec(GetRange()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}
