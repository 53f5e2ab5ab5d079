#pragma once
// The tags pane's dialogs: a category, a tag with its links, and a tag for scenes.

#include <QColor>
#include <QDialog>
#include <QFrame>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Fonts/KVFontDesc.h"
#include "platform/UI/KMDialogControls.h"
#include "script/Scenes/KVScene.h"

class KMTaggingTables;
class KVNavTagsController;
class KVTagDisplayMgr;

// A button showing a colour; a click asks for another one.
class KMColorWellButton : public QWidget {
    Q_OBJECT
public:
    explicit KMColorWellButton(const QColor& color, QWidget* parent = nullptr);
    QColor GetColor() const { return mColor; }
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QSize sizeHint() const override { return {44, 22}; }

private:
    QColor mColor;
};

// Adds a category (titled "New Category", OK titled "Add") or edits one ("Edit Category"): its
// name, bold, italic and underline, its text colour and its highlight (white: none). OK stays
// disabled while the name is empty; the dialog closes only when the tags pane accepts the name,
// so a refused name leaves the writer's values in place.
class KMTagCategoryDialog : public QDialog {
    Q_OBJECT
public:
    // A category index of -1 adds a category.
    KMTagCategoryDialog(KVNavTagsController& model, int categoryIndex, QWidget* parent = nullptr);

    // The format the dialog's values give: text colour, highlight unless white, and style bits.
    KVFontDesc MakeFormat() const;
    void accept() override;

    QLineEdit& GetNameField() const { return *mName; }
    QCheckBox& GetBoldBox() const { return *mBold; }
    QCheckBox& GetItalicBox() const { return *mItalic; }
    QCheckBox& GetUnderlineBox() const { return *mUnderline; }
    KMColorWellButton& GetTextColorWell() const { return *mTextColor; }
    KMColorWellButton& GetHighlightWell() const { return *mHighlight; }
    QPushButton& GetOKButton() const { return *mOK; }

private:
    KVNavTagsController& mModel;
    int mIndex;
    QLineEdit* mName;
    QCheckBox* mBold;
    QCheckBox* mItalic;
    QCheckBox* mUnderline;
    KMColorWellButton* mTextColor;
    KMColorWellButton* mHighlight;
    QPushButton* mOK;
};

class KMTagDefinitionDialog;

// The popup in which a tag's links are chosen: the script's other tags, narrowed by a search
// (any part of the name, letter case ignored), each with a check box that links or unlinks it at
// once in the tag dialog's list.
class KMTagLinksPopup : public QFrame {
    Q_OBJECT
public:
    explicit KMTagLinksPopup(KMTagDefinitionDialog& dialog);
    void Filter(const QString& search);
    QLineEdit& GetSearchField() const { return *mSearch; }
    QListWidget& GetList() const { return *mList; }
    const std::vector<KVUUID>& GetListed() const { return mListed; }

private:
    KMTagDefinitionDialog& mDialog;
    QLineEdit* mSearch;
    QListWidget* mList;
    std::vector<KVUUID> mListed;
    bool mFilling = false;
};

// Edits a tag: its name, its category and the tags linked to it. OK stays disabled while the name
// is empty; the tags pane merges with another tag of the name in the category once the writer
// agrees; the dialog closes only when the change was made.
class KMTagDefinitionDialog : public QDialog {
    Q_OBJECT
public:
    KMTagDefinitionDialog(KVNavTagsController& model, const KVUUID& tag, QWidget* parent = nullptr);

    void accept() override;
    // The links as they will be saved; the links popup changes them in place.
    std::set<KVUUID>& GetLinksToAdd() { return mLinks; }
    const KVUUID& GetTag() const { return mTag; }
    KVTagDisplayMgr* GetDisplayMgr() const;
    void UpdateLinks();
    void ShowLinksPopup();

    QLineEdit& GetNameField() const { return *mName; }
    QComboBox& GetCategoryChooser() const { return *mCategory; }
    QListWidget& GetLinkedList() const { return *mLinked; }
    KMTagLinksPopup& GetLinksPopup() const { return *mLinksPopup; }
    QPushButton& GetOKButton() const { return *mOK; }

private:
    KVNavTagsController& mModel;
    KVUUID mTag;
    std::set<KVUUID> mLinks;
    QLineEdit* mName;
    QComboBox* mCategory;
    QListWidget* mLinked;
    QPushButton* mAddLink;
    QPushButton* mOK;
    std::unique_ptr<KMTagLinksPopup> mLinksPopup;
};

// Asks for the name and category of a tag given to the current scene or the selected scenes: the
// scene's numbered heading (or the several-scenes text) above the category and tag lists. OK is
// enabled while the name is not blank and a category is chosen.
class KMTagSceneDialog : public QDialog {
    Q_OBJECT
public:
    KMTagSceneDialog(KVTagDisplayMgr& displayMgr, const std::vector<KVScene>& scenes,
                     QWidget* parent = nullptr);
    ~KMTagSceneDialog() override;

    void UpdateControls();
    // Taken when OK is pressed: the name and the category row (0 "All").
    std::string GetLabel() const { return mLabel; }
    int GetCategoryRow() const { return mCategoryRow; }
    void accept() override;

    QLabel& GetHeading() const { return *mHeading; }
    QListWidget& GetCategoryList() const { return *mCategories; }
    QListWidget& GetTagList() const { return *mTags; }
    QLineEdit& GetNameField() const { return *mName; }
    QPushButton& GetOKButton() const { return *mOK; }

private:
    KVTagDisplayMgr& mDisplayMgr;
    QLabel* mHeading;
    QListWidget* mCategories;
    QListWidget* mTags;
    QLineEdit* mName;
    QPushButton* mOK;
    std::unique_ptr<KMTaggingTables> mTables;
    std::string mLabel;
    int mCategoryRow = 0;
};
