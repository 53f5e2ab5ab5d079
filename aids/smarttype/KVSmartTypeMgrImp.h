#pragma once
// KVSmartTypeMgrImp: the writing aids' SmartType manager, as the screenplay text reaches it.

#include <memory>

#include "script/Elements/KVElementTypeID.h"
#include "script/Typing/KVSmartTypeHooks.h"

class KVFolioText;
class KVSmartTypeLists;
class KVSPText;

// Takes the keys the screenplay text offers SmartType. So far it keeps the lists: leaving a
// Scene Heading, Character or Transition paragraph with Return (for an element whose SmartType
// switch is on) or with Tab adds the paragraph's parts to the text's lists, which the document
// saves and spelling accepts. It never takes a key: the text goes on with its own typing.
class KVSmartTypeMgrImp : public KVSmartTypeHooks {
public:
    // The three element switches ("SmartType Character", "SmartType Scene Heading", "SmartType
    // Transition"), all on by default.
    struct Switches {
        bool characters = true;
        bool sceneHeadings = true;
        bool transitions = true;

        // The stored switches; the defaults where a key is missing or no preferences exist.
        static Switches Read();
    };

    KVSmartTypeMgrImp();
    explicit KVSmartTypeMgrImp(Switches switches);
    ~KVSmartTypeMgrImp() override;

    bool HandleKey(KVTextKeyEvent& event) override;

    // Whether SmartType is on for paragraphs of the element type.
    bool IsEnabledFor(KVElementTypeID type) const;
    const Switches& GetSwitches() const { return mSwitches; }
    void SetSwitches(const Switches& switches) { mSwitches = switches; }

    // The parts of the paragraph at the text's selection added to its lists.
    void AddParagraphAtSelectionToLists(KVSPText& text, KVElementTypeID type);

private:
    // The lists of the text, their index kept while the text is the last one typed in (and lives).
    KVSmartTypeLists& ListsOf(KVSPText& text);

    Switches mSwitches;
    std::weak_ptr<KVFolioText> mListsOwner;
    std::unique_ptr<KVSmartTypeLists> mLists;
};
