#pragma once
// KVXMLTabStopsNodeReader: sets the tab stops of "Tabstops" on the paragraph being read.

#include <memory>

#include "xml/Text/KVXMLNodeReader.h"

class KVFolioText;

// Collects the valid "Tabstop" children and sets each, in order, on the current (last) paragraph
// of the text; the paragraph reader has cleared the stops it inherited before.
class KVXMLTabStopsNodeReader : public KVXMLNodeReader {
public:
    // `text` (not owned) is the rich text being read.
    KVXMLTabStopsNodeReader(KVFolioText& text, KVXMLText* owner, KVXML& document)
        : KVXMLNodeReader(owner, document), mText(text) {}

    // The reader of "Tabstops" for a rich-text codec; the null reader for a codec without a text.
    static std::unique_ptr<KVXMLNodeReader> Make(KVXMLText& codec);

protected:
    void ReadContent() override;

private:
    KVFolioText& mText;
};
