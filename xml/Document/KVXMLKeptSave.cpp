/*
 * Finds or creates the kept save that a screenplay owns, and ties its kept paragraphs to one text.
 */
#include "xml/Document/KVXMLKeptSave.h"

#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "xml/Text/KVXMLKeptContent.h"

KVXMLKeptSave::KVXMLKeptSave() = default;

KVXMLKeptSave::~KVXMLKeptSave() = default;

KVXMLKeptSave& KVXMLKeptSave::Of(KVSPDocument& screenplay) {
    // A kept form of another type fails the cast too, and is then replaced below.
    if (auto* kept = dynamic_cast<KVXMLKeptSave*>(screenplay.GetKeptSave())) return *kept;
    auto made = std::make_unique<KVXMLKeptSave>();
    KVXMLKeptSave& kept = *made;
    screenplay.SetKeptSave(std::move(made));
    return kept;
}

const KVXMLKeptSave* KVXMLKeptSave::Find(const KVSPDocument& screenplay) {
    return dynamic_cast<const KVXMLKeptSave*>(screenplay.GetKeptSave());
}

KVXMLKeptContent& KVXMLKeptSave::ContentOf(const std::shared_ptr<KVSPText>& text) {
    // Content made for another text is dropped here, so references from earlier calls end with it.
    if (!mContent || !mContent->IsFor(*text)) mContent = std::make_unique<KVXMLKeptContent>(text);
    return *mContent;
}
