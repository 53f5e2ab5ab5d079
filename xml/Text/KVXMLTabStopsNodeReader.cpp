/*
 * Gathers the valid stops into a local list, then sets them one by one on the text, which Make has
 * checked for null.
 */
#include "xml/Text/KVXMLTabStopsNodeReader.h"

#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Text/KVXMLTabStopCollectionNodeReader.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Text/KVXMLTextDispatch.h"

std::unique_ptr<KVXMLNodeReader> KVXMLTabStopsNodeReader::Make(KVXMLText& codec) {
    if (!codec.GetText()) return KVXMLTextDispatch::MakeNullReader(codec);
    return std::make_unique<KVXMLTabStopsNodeReader>(*codec.GetText(), &codec, codec.GetDocument());
}

void KVXMLTabStopsNodeReader::ReadContent() {
    std::vector<KVStyleRunInfo> tabStops;
    KVXMLTabStopCollectionNodeReader(tabStops, GetDocument()).Read("Tabstop");
    // The text's length as a single position falls in the last paragraph: 12 for a text of 12
    // units.
    const KVRangeSpec paragraph(mText.GetTextLength());
    for (const KVStyleRunInfo& tab : tabStops) mText.SetTab(tab, paragraph);
}
