#include "xml/Text/KVXMLKeptParagraphs.h"

#include <cstdint>
#include <utility>

#include "FolioText/Text/KVFolioText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLNewBody.h"
#include "xml/Text/KVXMLReadBody.h"
#include "xml/Text/KVXMLText.h"

KVXMLKeptParagraphs::KVXMLKeptParagraphs(std::unique_ptr<KVXMLKeptChildren> children)
    : mChildren(std::move(children)) {}

KVXMLKeptParagraphs::~KVXMLKeptParagraphs() = default;

void KVXMLKeptParagraphs::Write(KVXML& document, BodyValue& body) {
    if (body.IsNewBody()) {
        KVXMLNewBody::WriteParagraphs(document);
        return;
    }
    const auto* kept = dynamic_cast<const KVXMLKeptParagraphs*>(body.GetKeptForm());
    if (kept && document.AppendKept(*kept->mChildren)) return;
    // A body still waiting prints the paragraphs it is to be read from, and stays unmade.
    if (const auto* source = dynamic_cast<const KVXMLReadBody*>(body.GetWaitingSource())) {
        source->AppendParagraphs(document);
        return;
    }
    KVFolioText* text = body.GetValue().get();
    if (!text) {
        KVXMLText(document, nullptr).WriteParagraphs();
        return;
    }
    // The mark before the writing: a write that moved it keeps nothing, as nothing kept could stand.
    const std::uint64_t mark = BodyValue::ChangeMarkOf(*text);
    std::unique_ptr<KVXMLKeptChildren> children =
        document.WriteKeeping([text](KVXML& into) { KVXMLText(into, text).WriteParagraphs(); });
    if (children && BodyValue::ChangeMarkOf(*text) == mark)
        body.SetKeptForm(std::make_unique<KVXMLKeptParagraphs>(std::move(children)), mark);
}
