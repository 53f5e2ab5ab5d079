/*
 * Carries scene-number settings between the manager and its XML element. Three tables pair each
 * word or attribute name with a value or with a getter and setter, and Write and Read walk the
 * same tables, so a new row serves both directions. Write takes everything from the manager, while
 * Read tests each attribute by itself before it calls a setter, and merges the font last.
 */
#include "xml/Nodes/KVXMLSceneNumberOptionsNode.h"

#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"
#include "xml/Values/KVXMLWord.h"

namespace {

constexpr const char* kElement = "SceneNumberOptions";

const KVXMLWord<int> kSchemeWords[] = {
    {KVSceneNumberMgr::kLettersAfter, "1A"},
    {KVSceneNumberMgr::kLettersBefore, "A2"},
};

// A side switch: the attribute and the manager's accessors.
struct SideField {
    const char* attribute;
    bool (KVSceneNumberMgr::*get)() const;
    void (KVSceneNumberMgr::*set)(bool);
};

const SideField kSideFields[] = {
    {"ShowNumbersOnLeft", &KVSceneNumberMgr::GetShowLeft, &KVSceneNumberMgr::SetShowLeft},
    {"ShowNumbersOnRight", &KVSceneNumberMgr::GetShowRight, &KVSceneNumberMgr::SetShowRight},
};

// A position in points: the attribute and the manager's accessors.
struct PositionField {
    const char* attribute;
    int (KVSceneNumberMgr::*get)() const;
    void (KVSceneNumberMgr::*set)(int);
};

const PositionField kPositionFields[] = {
    {"LeftLocation", &KVSceneNumberMgr::GetLeftPosition, &KVSceneNumberMgr::SetLeftPosition},
    {"RightLocation", &KVSceneNumberMgr::GetRightPosition, &KVSceneNumberMgr::SetRightPosition},
};

}  // namespace

void KVXMLSceneNumberOptionsNode::Write() {
    KVXMLNewNode node(mDocument, kElement);
    const int scheme = mManager.GetNumberingScheme();
    // A scheme without a row in kSchemeWords gets no attribute, and Read, finding no matching
    // word, then leaves the manager's scheme as it is.
    if (const char* word = KVXMLWords::WordOf(kSchemeWords, scheme)) node.SetAttribute("NumberScheme", word);
    for (const SideField& field : kSideFields)
        node.SetAttribute(field.attribute, KVXMLUtils::FromBool((mManager.*field.get)()));
    for (const PositionField& field : kPositionFields)
        node.SetAttribute(field.attribute, KVXMLUtils::FromLength((mManager.*field.get)()));
    // Written while node is still open, so that the font element lands inside this one, where Read
    // looks for it.
    KVXMLUtils::WriteFontSpecElement(mDocument, KVFontDesc(mManager.GetFontSpec()));
}

void KVXMLSceneNumberOptionsNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    const std::string scheme = node.GetAttribute("NumberScheme");
    if (const KVXMLWord<int>* row = KVXMLWords::FindWord(kSchemeWords, scheme))
        mManager.SetNumberingScheme(row->value);
    for (const SideField& field : kSideFields) {
        const std::string value = node.GetAttribute(field.attribute);
        // The test has to come before ToBool: its false fallback would otherwise switch a side off
        // whenever the text is neither yes nor no.
        if (KVXMLUtils::IsYesNo(value)) (mManager.*field.set)(KVXMLUtils::ToBool(value, false));
    }
    for (const PositionField& field : kPositionFields) {
        // Zero is accepted as a position; a negative length, or text that is no length, leaves the
        // manager's position alone.
        int points = -1;
        if (KVXMLUtils::ToLength(node.GetAttribute(field.attribute), points) && points >= 0)
            (mManager.*field.set)(points);
    }
    KVFontDesc font;
    KVXMLUtils::ReadFontSpecElement(mDocument, font);
    KVFontSpec merged = mManager.GetFontSpec();
    KVXMLUtils::MergeFontDesc(merged, font);
    mManager.SetFontSpec(merged);
}
