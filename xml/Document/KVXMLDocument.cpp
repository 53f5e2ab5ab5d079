#include "xml/Document/KVXMLDocument.h"

#include <algorithm>
#include <array>
#include <regex>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/Document/KVDocument.h"
#include "Common/Files/KVSafeSave.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

// The DOM keeps an element's attributes sorted by name, so the serialiser writes the root's header
// as "DocumentType", "Template", "Version". The file carries it in the order it is written:
// "Version", "DocumentType", "Template"; this rewrites the root's start tag so. Only the header's
// own words are there, so no value holds a quote or ">".
void PutRootHeaderInFileOrder(std::string& text, std::string_view rootName,
                              const std::array<std::string_view, 3>& order) {
    const std::string open = "<" + std::string(rootName) + " ";
    const std::size_t start = text.find(open);
    if (start == std::string::npos) return;
    const std::size_t end = text.find('>', start);
    if (end == std::string::npos) return;
    const std::size_t attributesEnd = text[end - 1] == '/' ? end - 1 : end;
    const std::string attributes = text.substr(start + open.size(), attributesEnd - start - open.size());
    static const std::regex attribute(R"re(([A-Za-z_][\w.-]*)="([^"]*)")re");
    std::vector<std::pair<std::string, std::string>> found;
    for (auto it = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
         it != std::sregex_iterator(); ++it)
        found.emplace_back((*it)[1].str(), (*it)[2].str());
    std::string ordered;
    const auto append = [&ordered](const std::pair<std::string, std::string>& pair) {
        ordered += (ordered.empty() ? "" : " ") + pair.first + "=\"" + pair.second + "\"";
    };
    for (std::string_view name : order)
        for (const auto& pair : found)
            if (pair.first == name) append(pair);
    for (const auto& pair : found)
        if (std::find(order.begin(), order.end(), pair.first) == order.end()) append(pair);
    text.replace(start + open.size(), attributesEnd - start - open.size(), ordered);
}

}  // namespace

KVXMLDocument::KVXMLDocument(std::shared_ptr<KVXML> xml) : mXML(std::move(xml)) {}

KVXMLDocument::~KVXMLDocument() = default;

std::string KVXMLDocument::GetXMLText() {
    std::string text = mXML->SaveToString();
    PutRootHeaderInFileOrder(text, kRootName,
                             {kVersionAttribute, kDocumentTypeAttribute, kTemplateAttribute});
    return text;
}

void KVXMLDocument::ReadInto(KVDocument& document) {
    mDocument = &document;
    SetTemplateDocument(document, KVXMLUtils::ToBool(GetRootAttribute(kTemplateAttribute), false));
    mXML->SetCurrentNode(mXML->GetRootNode());
    Read();
}

template <class Reading>
auto KVXMLDocument::ReadAtRoot(Reading reading) const {
    const KVXMLNodeHandle cursor = mXML->GetCurrentNode();
    mXML->SetCurrentNode(mXML->GetRootNode());
    auto value = reading(*mXML);
    mXML->SetCurrentNode(cursor);
    return value;
}

std::string KVXMLDocument::GetRootAttribute(const std::string& name) const {
    return ReadAtRoot([&name](const KVXML& xml) { return xml.GetAttribute(name); });
}

int KVXMLDocument::GetVersion() const {
    return ReadAtRoot([](const KVXML& xml) { return xml.GetIntAttribute(kVersionAttribute); });
}

void KVXMLDocument::WriteHeader() {
    mXML->CreateDocument(kRootName);
    mXML->SetIntAttribute(kVersionAttribute, GetCurrentVersion());
    mXML->SetAttribute(kDocumentTypeAttribute, GetDocumentType());
    mXML->SetAttribute(kTemplateAttribute, KVXMLUtils::FromBool(mDocument && IsTemplateDocument(*mDocument)));
}

std::string KVXMLDocument::GetXMLString() {
    WriteHeader();
    Write();
    return GetXMLText();
}

void KVXMLDocument::SaveToFile(const KVFileSpec& target, SavedState state) {
    // The whole text is made before the file is touched: a failure on the way leaves it as it was.
    const std::string text = GetXMLString();
    KVSafeSave::WriteBytes(target, text);
    if (mDocument && state == SavedState::kMarkUnmodified) mDocument->SetModified(false);
}

bool KVXMLDocument::IsTemplateDocument(const KVDocument& document) {
    if (const auto* screenplay = dynamic_cast<const KVSPDocument*>(&document))
        return screenplay->IsTemplate();
    if (const auto* richText = dynamic_cast<const KVRTDocument*>(&document)) return richText->IsTemplate();
    return false;
}

void KVXMLDocument::SetTemplateDocument(KVDocument& document, bool isTemplate) {
    if (auto* screenplay = dynamic_cast<KVSPDocument*>(&document)) screenplay->SetTemplate(isTemplate);
    if (auto* richText = dynamic_cast<KVRTDocument*>(&document)) richText->SetTemplate(isTemplate);
}
