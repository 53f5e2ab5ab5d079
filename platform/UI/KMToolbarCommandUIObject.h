#pragma once
// KMToolbarCommandUIObject: the command UI object of a toolbar item (a QAction in a toolbar),
// made for one validation.

#include <QPointer>
#include <QString>

#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVCommandUIObjectImp.h"

class QAction;

// The item's identifier is the action's object name, its image the picture named by the
// action's property kImageProperty (a file "<name>.png" in the resources' "Images" folder). The
// title is kept by this object only (the item shows its image). The enabled state is the
// validation's answer, written into the caller's Boolean (which must outlive this object).
class KMToolbarCommandUIObject : public KVCommandUIObjectImp {
public:
    static constexpr const char* kImageProperty = "korvelImageName";
    static constexpr const char* kSelectedSuffix = "Selected";
    // The identifier of the print item; its tag -1 stands for the Print command.
    static constexpr const char* kPrintItemIdentifier = "Print";
    // The tags that the identifier turns into another command id.
    static constexpr std::int32_t kUnassignedTag = -1;
    static constexpr std::int32_t kPrintCommand = 9;
    static constexpr std::int32_t kStoryMapTag = 2901;
    static constexpr std::int32_t kShowHideStoryMapCommand = KVCommandIDs::kShowHideStoryMap;
    // The numeric string resource whose text is the story-map item's identifier.
    static constexpr std::int32_t kStoryMapIdentifierResource = 61602;

    KMToolbarCommandUIObject(QAction* item, bool* result);

    void SetTitle(const std::string& title) override { mTitle = title; }
    std::string GetTitle() const override { return mTitle; }
    void SetEnabled(bool enabled) override;
    // A checkable action (a button item) shows the state by its check; any other item by its
    // image: on swaps "<name>" for "<name>Selected", off the other way, each only while the
    // validation's answer already says enabled.
    void SetState(int state) override;
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override;
    bool IsToolbarItem() const override { return true; }
    // The action; null once it was deleted.
    QAction* GetItem() const;

    // The picture file a toolbar image name stands for; empty when there is no such file.
    static QString ImagePath(const QString& name);

private:
    void ShowImage(const QString& name);

    QPointer<QAction> mItem;
    std::string mTitle;
    bool* mResult;
};
