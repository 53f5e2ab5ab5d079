/*
 * Builds the environment in which tagging tests edit a script and read its tags back. SetUp puts a
 * parts factory that forwards to the tagging hooks in place, then the hooks, then an alert
 * presenter, and only then makes the script whose text and tag manager the helpers work on.
 * TearDown undoes this in reverse, so the script goes while the factory and hooks are still there.
 * The helpers write paragraphs, add tags or run one numbered edit step, and NumbersOf flattens the
 * style runs into a string that tests can compare.
 */
#include "tests/tagging/support/TGTaggingFixture.h"

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "tagging/KVTaggingHooks.h"
#include "tagging/Model/KVTagMode.h"

namespace TaggingTesting {

std::shared_ptr<KVTagManager> TGPartsFactory::CreateTagManager(KVSPText& text) {
    return KVTaggingHooks::CreateTagManager(text);
}

std::optional<std::set<KVUUID>> TGPartsFactory::GetTagDefinitionIds(KVTagManager& manager,
                                                                    std::uint16_t number) {
    return KVTaggingHooks::GetTagDefinitionIds(manager, number);
}

void TGPartsFactory::AddTag(KVTagManager& manager, const KVUUID& definition, const KVRangeSpec& range) {
    KVTaggingHooks::AddTag(manager, definition, range);
}

std::string NumbersOf(KVFolioText& text) {
    std::string numbers;
    KVStyleRunIterator runs(text, KVRangeSpec(text.GetDocumentRange()));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        const int number = run->GetTagNumber();
        // 10 becomes 'a' and 35 becomes 'z', so a run of three units numbered 2 followed by two
        // units numbered 11 gives "222bb".
        const char mark = number == 0   ? '.'
                          : number < 10 ? static_cast<char>('0' + number)
                                        : static_cast<char>('a' + number - 10);
        numbers.append(static_cast<std::size_t>(run->GetLength()), mark);
    }
    return numbers;
}

void TGTaggingFixture::SetUp() {
    SCScriptFixture::SetUp();
    mParts = std::make_unique<KVScriptPartsFactoryScope>(std::make_unique<TGPartsFactory>());
    KVTaggingHooks::InstallHooks();
    KVTagMode::Reset();
    // Each alert is answered with 0 and only its message is kept. The lambda captures this, so
    // TearDown has to put the previous presenter back before the fixture is destroyed.
    mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
        mAlerts.push_back(request.message);
        return 0;
    });
    mScript = MakeTaggedScript();
    mText = mScript->GetText();
}

void TGTaggingFixture::TearDown() {
    mScript.reset();
    KVDialogUtils::SetPresenter(mPreviousPresenter);
    KVTagMode::Reset();
    KVTaggingHooks::RemoveHooks();
    mParts.reset();
    SCScriptFixture::TearDown();
}

std::unique_ptr<KVScript> TGTaggingFixture::MakeTaggedScript() {
    return MakeScriptWithSceneList();
}

void TGTaggingFixture::SetParagraphs(const std::vector<ScriptTesting::SCParagraph>& paragraphs) {
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    mScript->UpdateSceneList();
}

KVUUID TGTaggingFixture::AddPropTag(const std::string& name) {
    // The category is made on the first call and its id kept in mProps, so later tags of the same
    // test land in the same category.
    if (mProps.is_nil()) mProps = Manager().AddCategoryWithNewId("Props", KVFontDesc::MakeStyles(1));
    return Manager().AddDefinitionWithNewId(name, mProps);
}

std::uint16_t TGTaggingFixture::NumberAt(int offset) {
    return Manager().GetTagNumberAt({offset, offset + 1});
}

bool TGTaggingFixture::FillWithDualDialogue() {
    using namespace ScriptTesting::ElementShorthands;
    ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                             {"ANN", C},
                                             {"My car.", D},
                                             {"BOB", C},
                                             {"Car!", D},
                                             {"A chair and a table.", A}});
    // The heading has 16 units and its paragraph break one more, so ANN's paragraph starts at 17,
    // the offset the block must report.
    return KVEmbeddedDualDialogue(mText).CreateFromText(KVRangeSpec(kDualBlockOffset)) == kDualBlockOffset;
}

std::string TGTaggingFixture::TagEditStep(int kind, const KVGenericRange<int>& range,
                                          const std::function<KVUUID()>& pickTag) {
    // Taken from the range before the edit, so {3, 8} gives " 3-8" whatever the step does to the
    // text.
    const std::string where = " " + std::to_string(range.start) + "-" + std::to_string(range.end);
    switch (kind) {
        case 0: {
            const KVUndoScope step(mText->GetUndoable(), 13);
            // The target range is empty, so the "x" is inserted at the start and replaces nothing;
            // the end of the range shows up only in the answer.
            mText->PastePlainText(KVString("x"), KVRangeSpec(range.start, range.start));
            return "paste" + where;
        }
        case 1: {
            const KVUndoScope step(mText->GetUndoable(), 17);
            mText->DeleteText(KVRangeSpec(range));
            return "delete" + where;
        }
        case 2: {
            const KVUndoScope step(mScript.get(), 1072);
            if (const KVUUID tag = pickTag(); !tag.is_nil()) Manager().RemoveTag(range, tag);
            return "untag" + where;
        }
        case 3: {
            const KVUndoScope step(mScript.get(), 1072);
            if (const KVUUID tag = pickTag(); !tag.is_nil()) Manager().DeleteDefinition(tag);
            return "delete tag";
        }
        case 4: {
            const KVUndoScope step(mScript.get(), 1073);
            // Two separate statements fix the order of the picks, source first, so a picker that
            // draws from a sequence gives repeatable pairs. Picking the same tag twice skips the
            // merge but still answers "merge".
            const KVUUID from = pickTag();
            const KVUUID to = pickTag();
            if (!from.is_nil() && from != to) Manager().MergeDefinitions(from, to);
            return "merge";
        }
        default: {
            const KVUndoScope step(mScript.get(), 1074);
            if (const KVUUID tag = pickTag(); !tag.is_nil()) Manager().AddTag(tag, range, true);
            return "tag" + where;
        }
    }
}

}  // namespace TaggingTesting
