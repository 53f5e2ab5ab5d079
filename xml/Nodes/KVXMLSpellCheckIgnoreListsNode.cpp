#include "xml/Nodes/KVXMLSpellCheckIgnoreListsNode.h"

#include <string>

#include "Common/Spelling/KVSpellCheckDocData.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Nodes/KVXMLSpellCheckIgnoreListRangeReader.h"
#include "xml/Readers/KVXMLStringVectorCollectionReader.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

constexpr const char* kElement = "SpellCheckIgnoreLists";
constexpr const char* kRanges = "IgnoredRanges";
constexpr const char* kRange = "Range";
constexpr const char* kWords = "IgnoredWords";
constexpr const char* kWord = "Word";

}  // namespace

void KVXMLSpellCheckIgnoreListsNode::Write() {
    const KVSpellCheckDocData& data = mText.GetMarkedRanges();
    KVXMLNewNode node(mDocument, kElement);
    {
        KVXMLNewNode ranges(mDocument, kRanges);
        const KVSpellCheckDocData::Ranges& list = data.GetIgnoredRanges();
        for (std::size_t i = 0; i < list.size(); ++i) {
            KVXMLNewNode range(mDocument, kRange);
            range.SetIntAttribute("Start", list[i].start);
            range.SetIntAttribute("End", list[i].end);
        }
    }
    KVXMLNewNode words(mDocument, kWords);
    for (const std::string& word : data.GetIgnoredWords()) {
        if (word.empty()) continue;
        KVXMLNewNode element(mDocument, kWord);
        element.AddText(word);
    }
}

void KVXMLSpellCheckIgnoreListsNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    ReadRanges();
    ReadWords();
}

void KVXMLSpellCheckIgnoreListsNode::ReadRanges() {
    KVXMLReadNode ranges(mDocument, kRanges);
    if (!ranges.Exists()) return;
    KVXMLSpellCheckIgnoreListRangeReader reader(mDocument, mText.GetTextLength());
    reader.Read(kRange);
    KVSpellCheckDocData& data = mText.GetMarkedRanges();
    data.ClearIgnoredRanges();
    for (const KVGenericRange<int>& range : reader.GetRanges()) data.AddIgnoredRange(range);
}

void KVXMLSpellCheckIgnoreListsNode::ReadWords() {
    KVXMLReadNode words(mDocument, kWords);
    if (!words.Exists()) return;
    KVXMLStringVectorCollectionReader reader(mDocument);
    reader.Read(kWord);
    KVSpellCheckDocData& data = mText.GetMarkedRanges();
    data.ClearIgnoredWords();
    for (const std::string& word : reader.GetStrings()) data.AddIgnoredWord(word);
}
