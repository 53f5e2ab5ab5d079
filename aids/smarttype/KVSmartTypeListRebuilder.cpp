/*
 * Counts the values that a script's paragraphs give for a list and replaces the list with them.
 * CountedNames walks the paragraphs of the source element, has ValueOf parse each one and lets
 * KVNameCounter put the results in order. Rebuild then hands the names to
 * KVSmartTypeLists::ReplaceList, so the adding rules of each list still decide what gets in.
 */
#include "aids/smarttype/KVSmartTypeListRebuilder.h"

#include "Common/App/KVWaitCursor.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVCharacterElement.h"
#include "aids/smarttype/KVNameCounter.h"
#include "aids/smarttype/KVSceneHeading.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVTransition.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementParagraphs.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

// The default stands for the three lists fed by scene headings. It would also take kAll, which
// Rebuild splits into single lists before it counts.
KVElementTypeID KVSmartTypeListRebuilder::SourceElementType(KVSmartTypeListNumber list) {
    switch (list) {
        case KVSmartTypeListNumber::kCharacters:
        case KVSmartTypeListNumber::kExtensions:
            return KVElementTypes::kCharacter;
        case KVSmartTypeListNumber::kTransitions:
            return KVElementTypes::kTransition;
        default:
            return KVElementTypes::kSceneHeading;
    }
}

// Works from its arguments alone: the parsers get the separators but not the lists, so a value
// does not depend on the entries about to be replaced. The separators matter only for the three
// scene heading lists.
std::string KVSmartTypeListRebuilder::ValueOf(KVSmartTypeListNumber list, const std::string& paragraph,
                                              const std::string& introSeparator,
                                              const std::string& timeSeparator) {
    switch (list) {
        case KVSmartTypeListNumber::kCharacters:
            return KVCharacterElement::ParseName(paragraph, true);
        case KVSmartTypeListNumber::kExtensions:
            return KVCharacterElement::ParseExtension(paragraph, true);
        case KVSmartTypeListNumber::kSceneIntros:
            return KVSceneHeading::ParseIntro(paragraph, introSeparator, true);
        case KVSmartTypeListNumber::kLocations:
            return KVSceneHeading::ParseLocation(paragraph, introSeparator, timeSeparator, true);
        case KVSmartTypeListNumber::kTimesOfDay:
            return KVSceneHeading::ParseTimeOfDay(paragraph, timeSeparator);
        case KVSmartTypeListNumber::kTransitions:
            return KVTransition::ParseTransition(paragraph, true);
        default:
            return {};
    }
}

std::vector<std::string> KVSmartTypeListRebuilder::CountedNames(KVSmartTypeListNumber list) {
    KVNameCounter counter;
    KVScript* script = mText.GetScript();
    // With no script or no such element no paragraph is counted, and Rebuild then replaces the
    // list with what is left, which may be nothing.
    const KVElement* source = script ? script->GetElements().FindByType(SourceElementType(list)) : nullptr;
    if (source) {
        const std::shared_ptr<const KVElementParagraphs> paragraphs = KVElementParagraphs::Of(mText);
        for (const KVElementParagraphs::Paragraph& paragraph : paragraphs->GetParagraphs()) {
            // Compares the element itself and not its type, so only paragraphs of the one element
            // found above count.
            if (paragraph.element != source) continue;
            KVGenericRange<int> range = paragraph.range;
            // Drops the closing carriage return so that the parsers see only the paragraph's own
            // characters; an empty range is left alone.
            if (range.end > range.start && mText.GetCharacterAt(range.end - 1) == u'\r') --range.end;
            const std::string characters =
                mText
                    .GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                             KVFolioText::EmbeddedMarks::kKeep)
                    .ToStdString();
            counter.Add(
                ValueOf(list, characters, mLists.GetSceneIntroSeparator(), mLists.GetTimeOfDaySeparator()));
        }
    }
    if (list == KVSmartTypeListNumber::kCharacters && script) {
        // The cast members who never speak: the stored silent members of each scene, in scene
        // order. Those who speak anywhere have a cue, so are counted already; gathering the whole
        // script's cast from its cues again would only find them a second time.
        for (auto scene = script->ScenesBegin(); scene != script->ScenesEnd(); ++scene) {
            // Kept in a variable so that the cast list lives as long as the loop over its members.
            const KVCastMemberList silent = scene->GetNonSpeakingCast();
            for (const KVCastMember& member : silent.GetMembers()) counter.AddUncounted(member.name);
        }
    }
    return counter.GetSortedNames();
}

void KVSmartTypeListRebuilder::Rebuild(KVSmartTypeListNumber list) {
    const KVWaitCursor busy;
    if (list == KVSmartTypeListNumber::kAll) {
        // Each list is counted and replaced before the next one starts, with a walk of its own.
        // The numbers are single lists, so the call goes one level deep.
        for (int number = 1; number <= 6; ++number) Rebuild(static_cast<KVSmartTypeListNumber>(number));
        return;
    }
    // The names are complete before ReplaceList runs, so clearing the list cannot affect the
    // count.
    mLists.ReplaceList(list, CountedNames(list));
}
