#pragma once
// KVSPXMLText: the codec of a screenplay text in the document format.

#include "xml/Text/KVXMLText.h"

class KVSPText;

// Knows the elements only a screenplay holds (script notes, omitted scenes, dual dialogues,
// alternates, scene properties); tab stops inside a screenplay are ignored.
class KVSPXMLText : public KVXMLText {
public:
    KVSPXMLText(KVXML& document, KVSPText* text);

    std::unique_ptr<KVXMLNodeReader> CreateNodeReader() override;
    std::unique_ptr<KVXMLNodeWriter> CreateParagraphWriter(KVGenericRange<int> paragraph) override;

    KVSPText* GetScriptText() const { return mScriptText; }

private:
    KVSPText* mScriptText;
};
