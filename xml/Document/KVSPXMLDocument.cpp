/*
 * Fits the text document's reading and writing to a screenplay by supplying its codec and adding
 * work around the inherited steps. The base class calls the virtual CreateTextCodec, so its own
 * Read, Write and ReadContent work with the screenplay codec too.
 */
#include "xml/Document/KVSPXMLDocument.h"

#include "Common/Core/KVException.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Text/KVSPXMLText.h"

void KVSPXMLDocument::ReadContent() {
    KVTextXMLDocument::ReadContent();
    // The base call made and dropped a codec of its own, so the images step needs a new one.
    std::unique_ptr<KVXMLText> codec = CreateTextCodec();
    KVXMLStepContext context = MakeContext(*codec);
    KVXMLDocumentSteps::RunStep(KVXMLDocumentSteps::ReadOrder(), "Images", context);
}

void KVSPXMLDocument::Write() {
    // A null on the way only skips the marks. A missing screenplay is reported later, when the
    // base write asks for the codec.
    if (KVSPDocument* screenplay = GetScreenplay())
        if (KVSPText* text = screenplay->GetText())
            if (KVAutoContinuedsProcessor* continueds = text->GetAutoContinuedsProcessor())
                continueds->FinishOwedMarks();
    KVTextXMLDocument::Write();
}

std::unique_ptr<KVXMLText> KVSPXMLDocument::CreateTextCodec() {
    KVSPDocument* screenplay = GetScreenplay();
    if (!screenplay) throw KVException("The native file has no screenplay attached", 0);
    KVSPText* text = screenplay->GetText();
    // A screenplay without a text still gets a codec, with null parts.
    return std::make_unique<KVSPXMLText>(*GetXML(), text ? &KVSPTextParts::Of(*text) : nullptr);
}

KVSPDocument* KVSPXMLDocument::GetScreenplay() const {
    return dynamic_cast<KVSPDocument*>(GetDocument());
}
