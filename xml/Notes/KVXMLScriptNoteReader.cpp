#include "xml/Notes/KVXMLScriptNoteReader.h"

#include <string>
#include <string_view>
#include <utility>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVTimeText.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Notes/KVXMLPlainNoteForm.h"
#include "xml/Notes/KVXMLScriptNoteText.h"
#include "xml/Readers/KVXMLUnknownElements.h"
#include "xml/Text/KVSPXMLText.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Text/KVXMLTextDispatch.h"
#include "xml/Values/KVXMLUtils.h"

// The children are read by a codec of the note's own text (ReadFormatted), not by the base.
KVXMLScriptNoteReader::KVXMLScriptNoteReader(KVXML& document, KVSPTextParts& text,
                                             KVScriptNoteMgr::Anchoring anchoring,
                                             const KVXMLPlainNoteForm* plainForm)
    : KVXMLNodeReader(nullptr, document), mText(text), mAnchoring(anchoring), mPlainForm(plainForm) {
    mNote.id = KVScriptNoteMgr::kNewID;
}

KVXMLScriptNoteReader::KVXMLScriptNoteReader(KVXML& document, KVSPTextParts& text,
                                             const KVGenericRange<int>& paragraph,
                                             const KVXMLPlainNoteForm* plainForm)
    : KVXMLScriptNoteReader(document, text, KVScriptNoteMgr::Anchoring::kAnchored, plainForm) {
    mParagraph = paragraph;
}

std::unique_ptr<KVXMLNodeReader> KVXMLScriptNoteReader::Make(KVXMLText& codec) {
    KVSPTextParts* text = static_cast<KVSPXMLText&>(codec).GetScriptText();
    if (!text) return KVXMLTextDispatch::MakeNullReader(codec);
    return std::make_unique<KVXMLScriptNoteReader>(codec.GetDocument(), *text,
                                                   KVScriptNoteMgr::Anchoring::kAnchored,
                                                   static_cast<KVSPXMLText&>(codec).GetPlainNoteForm());
}

int KVXMLScriptNoteReader::GetFileVersion() const {
    return KVXMLUtils::GetFileVersion(GetDocument());
}

void KVXMLScriptNoteReader::Read() {
    int paragraphs = 0;
    std::optional<std::string> plain = mPlainForm && KVXMLText::DefersPlainTexts()
                                           ? mPlainForm->Read(GetDocument(), paragraphs)
                                           : std::nullopt;
    if (plain) {
        mReadAsPlain = true;
        KVXMLNodeReader::Read();
        // The progress the paragraphs' readers and their runs' would have counted.
        CountNodesRead(2 * paragraphs);
        AddToManager(std::move(*plain), nullptr);
    } else {
        ReadFormatted();
    }
    mLeftOut.Tell();
}

void KVXMLScriptNoteReader::ReadFormatted() {
    auto noteText = std::make_shared<KVFolioText>();
    {
        // The note's paragraphs go in as one batched update of its text.
        KVTextUpdateScope update(*noteText, false);
        KVXMLNodeReader::Read();
        KVXMLText codec(GetDocument(), noteText.get());
        ReadChildrenWith(codec);
    }
    std::string plain = KVXMLScriptNoteText::PlainText(*noteText);
    const bool formatted = !KVXMLScriptNoteText::IsPlain(*noteText);
    AddToManager(std::move(plain), formatted ? std::move(noteText) : nullptr);
}

void KVXMLScriptNoteReader::ReadAttributes() {
    if (!IsCurrentFormat()) {
        mNote.definitionID = 0;
        mNote.flags = 0;
        return;
    }
    // The note's attributes in one pass where the document lists them, else by name.
    struct Texts {
        std::string color, type, name, author, created, modified;
    } texts;
    const KVXML& document = GetDocument();
    const bool listed = document.VisitAttributes([&texts](std::string_view name, std::string_view value) {
        static constexpr std::pair<std::string_view, std::string Texts::*> kNames[] = {
            {"Color", &Texts::color},   {"Type", &Texts::type},        {"Name", &Texts::name},
            {"Author", &Texts::author}, {"DateTime", &Texts::created}, {"DateModified", &Texts::modified},
        };
        for (const auto& [text, member] : kNames)
            if (text == name) (texts.*member).assign(value);
    });
    if (!listed) {
        texts.color = document.GetAttribute("Color");
        texts.type = document.GetAttribute("Type");
        texts.name = document.GetAttribute("Name");
        texts.author = document.GetAttribute("Author");
        texts.created = document.GetAttribute("DateTime");
        texts.modified = document.GetAttribute("DateModified");
    }
    // Without a colour text the note has no colour of its own; black stays black.
    if (!texts.color.empty() && !KVXMLUtils::IsColorString(texts.color)) mLeftOut.Count();
    mNote.color =
        texts.color.empty() ? KVColor::None : KVColor::MapLegacyColor(KVXMLUtils::ToColor(texts.color));
    mNote.type = std::move(texts.type);
    mNote.name = std::move(texts.name);
    mNote.author = std::move(texts.author);
    // The clock is read only for a note without a stamp of its own.
    const std::optional<boost::posix_time::ptime> created = ReadDate(texts.created);
    mNote.created = created ? *created : boost::posix_time::microsec_clock::universal_time();
    const std::optional<boost::posix_time::ptime> modified = ReadDate(texts.modified);
    mNote.modified = modified.value_or(mNote.created);
}

std::optional<boost::posix_time::ptime> KVXMLScriptNoteReader::ReadDate(const std::string& text) {
    std::optional<boost::posix_time::ptime> date = KVTimeText::TryFromString(text);
    if (!text.empty() && !date) mLeftOut.Count();
    return date;
}

void KVXMLScriptNoteReader::ReadContent() {
    // Every child element of a note of the plain form is a paragraph: none is unknown.
    if (!IsCurrentFormat() || mReadAsPlain) return;
    // The note's codec reads these, inside unknown elements too.
    mNote.unknownElements = KVXMLUnknownElements::Collect(
        GetDocument(), {"Paragraph", "DynamicLabel", "Text", "Tabstops", "Picture"},
        KVXMLUnknownElements::NestedKnown::kRead);
}

void KVXMLScriptNoteReader::AddToManager(std::string plain, std::shared_ptr<KVFolioText> formatted) {
    const bool anchored = mAnchoring == KVScriptNoteMgr::Anchoring::kAnchored;
    KVScriptNoteMgr& notes = mText.GetScriptNoteMgr();
    if (!IsCurrentFormat()) {
        // Of such documents only the notes in the text are taken over.
        if (!anchored) return;
        const KVNoteMarker* definition = notes.FindMarker(mNote.definitionID);
        mNote.color = KVColor::Black;
        mNote.name.clear();
        mNote.type = definition ? definition->GetName() : std::string();
        mNote.created = boost::posix_time::microsec_clock::universal_time();
        mNote.modified = mNote.created;
    }
    mNote.text = std::move(plain);
    mNote.formatted = std::move(formatted);
    // The bulk reader lists its notes in their paragraphs' runs once its paragraphs are in.
    if (mParagraph)
        notes.AddReadNoteListedLater(std::move(mNote), *mParagraph);
    else
        notes.AddReadNote(mNote, mAnchoring);
}
