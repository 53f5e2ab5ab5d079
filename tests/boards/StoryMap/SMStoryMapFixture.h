#pragma once
// The story map tests' fixture: a loaded script with a real scene list, its story map reading
// fixed pages, and helpers to find the map's items by kind.

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/boards/StoryMap/SMFakePages.h"
#include "tests/boards/support/BDBoardFixture.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace storymaptest {

class SMStoryMapFixture : public boardtest::BDBoardFixture {
protected:
    void TearDown() override {
        mScript.reset();
        BDBoardFixture::TearDown();
    }

    // A loaded script with the paragraphs (none: an empty text), its map on `pages` fixed pages
    // spread over the text.
    void MakeMap(const std::vector<ScriptTesting::SCParagraph>& paragraphs, int pages) {
        mScript = MakeScriptWithSceneList();
        KVNotificationCenter::GetInstance().PostNotification(KVScript::kDocumentFinishedOpening,
                                                             static_cast<KVDocument*>(mDocument));
        if (!paragraphs.empty()) ScriptTesting::FillParagraphs(*mScript, paragraphs);
        mScript->ScriptChanged();
        mMap = &StoryMapOf(*mScript);
        auto fake = std::make_unique<SMFakePages>();
        mPages = fake.get();
        mPages->pageCount = pages;
        if (mScript->GetText() && mScript->GetText()->GetTextSize() > 0)
            mPages->textLength = mScript->GetText()->GetTextSize();
        mMap->SetPageSource(std::move(fake));
    }

    // The board's entries of the list type, in stacking order.
    std::vector<std::shared_ptr<KVItem>> ItemsOfType(int listType) const {
        std::vector<std::shared_ptr<KVItem>> items;
        for (const KVUUID& id : mMap->GetStackingOrder()) {
            const std::shared_ptr<KVListItem> item = mMap->GetListItem(id);
            if (item && item->GetType() == listType)
                items.push_back(item->GetDisplayItem(mMap->GetBoardID()));
        }
        return items;
    }
    // A beat (type 0) or structure point (2) of the script with the page goal (none below 0).
    std::shared_ptr<KVListItem> NewListItem(int type, double pageGoal) {
        int result = 0;
        std::shared_ptr<KVListItem> item = mScript->CreateListItem(type, result);
        mScript->GetListMgr().AddItemToList(item);
        if (pageGoal >= 0) mScript->SetItemPageGoal(item->GetID(), pageGoal);
        return item;
    }

    std::unique_ptr<KVScript> mScript;
    KVStoryMapDisplayBoard* mMap = nullptr;
    SMFakePages* mPages = nullptr;
};

}  // namespace storymaptest
