#include "xml/Text/KVXMLFolioTextNodeWriter.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"

KVXMLFolioTextNodeWriter::KVXMLFolioTextNodeWriter(KVFolioText& text, KVGenericRange<int> range,
                                                   KVXML& document)
    : KVXMLFolioTextNodeWriter(text, range, text.GetFontDesc(KVRangeSpec(range)), document) {}

KVFontDesc KVXMLFolioTextNodeWriter::GetFontDesc() const {
    return mFormat;
}

std::u16string KVXMLFolioTextNodeWriter::GetUnits() const {
    return mText.GetUnicodeText(KVRangeSpec(GetRange()), KVFolioText::CaseMapping::kAsStored,
                                KVFolioText::EmbeddedMarks::kKeep);
}
