#pragma once
// KMCommandToolbarItemImp: the command UI object of a toolbar button (a QAction in a toolbar).

#include <QPointer>
#include <QString>

#include "Common/UI/KVCommandUIObjectImp.h"

class QAction;

// The title is kept by this object (the button shows its image). A checkable action shows the
// state by its check; otherwise the state picks the image: the image name, with "Selected"
// appended while the state is on, stored in the action's property kImageProperty (and used as
// a theme icon when the theme has one). Tag = the action's data as an integer.
class KMCommandToolbarItemImp : public KVCommandUIObjectImp {
public:
    static constexpr const char* kImageProperty = "korvelImageName";
    static constexpr const char* kSelectedSuffix = "Selected";

    KMCommandToolbarItemImp(QAction* action, QString imageName);

    void SetTitle(const std::string& title) override { mTitle = title; }
    std::string GetTitle() const override { return mTitle; }
    void SetEnabled(bool enabled) override;
    void SetState(int state) override;
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override;
    bool IsToolbarItem() const override { return true; }

private:
    QPointer<QAction> mAction;
    QString mImageName;
    std::string mTitle;
};
