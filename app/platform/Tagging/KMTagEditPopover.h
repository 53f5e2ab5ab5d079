#pragma once
// KMTagEditPopover: the popup beside a selection in which the writer tags it.

#include <QFrame>
#include <QLineEdit>

#include <memory>
#include <set>
#include <string>

#include "Common/Core/KVUUID.h"
#include "Common/Text/KVGenericRange.h"
#include "platform/UI/KMDialogControls.h"
#include "tagging/Manager/KVTagManager.h"

class KMTaggingTables;
class KMTagEditController;

// The tag name field: Shift+Return tags and keeps the popup open, also while the field edits.
class KMTagTextField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void tagAndStay();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Offers the selected text as the tag name, the categories and the existing tags of the chosen
// category, and lists the tags that overlap the selection, each with a button that removes it.
// Tag tags the selection and closes; Shift+Return and a double click on a category or tag tag it
// and stay; Tag All tags every occurrence of the selected text. Its height follows the number of
// overlapping tags (up to five rows). A click outside closes it. Main thread only.
class KMTagEditPopover : public QFrame {
    Q_OBJECT
public:
    static constexpr const char* kTagTitle = "Tag";
    static constexpr const char* kTagAllTitle = "Tag All";
    static constexpr const char* kOverlappingTitle = "Tags in the selection:";

    explicit KMTagEditPopover(KMTagEditController& controller);
    ~KMTagEditPopover() override;

    // The selection being tagged and the selected text (untrimmed).
    void SetSelection(const KVGenericRange<int>& range, const std::string& text);
    const KVGenericRange<int>& GetSelection() const { return mSelection; }
    // Everything the popup shows, from the model: the offered name, the remembered category, the
    // tags and the overlapping tags, and the size.
    void Populate();
    // The overlapping tags and both tag lists again, and the size (after a change while shown).
    void RefreshContents();
    void UpdateControls();

    QLineEdit& GetNameField() const;
    QListWidget& GetCategoryList() const { return *mCategories; }
    QListWidget& GetTagList() const { return *mTags; }
    QTableWidget& GetOverlappingTable() const { return *mOverlapping; }
    QPushButton& GetTagButton() const { return *mTagButton; }
    QPushButton& GetTagAllButton() const { return *mTagAllButton; }
    int GetOverlappingCount() const { return static_cast<int>(mOverlappingTags.size()); }
    // The height with room for one overlapping row, and a row's height.
    int GetLaidOutHeight() const { return mLaidOutHeight; }
    int GetRowHeight() const { return mRowHeight; }

    // The actions.
    void Submit();
    bool TagAndStay();
    void TagAll();
    void RemoveOverlapping(int row);

protected:
    // Closing gives the focus back to the script's text.
    void hideEvent(QHideEvent* event) override;

private:
    // An overlapping tag: ordered by tag name, then category name (both ignoring case), then start.
    struct Overlap {
        KVUUID definition;
        KVGenericRange<int> range;
        std::string tagName;
        std::string categoryName;
        bool operator<(const Overlap& other) const;
    };

    KVUUID SelectedCategoryId() const;
    void PopulateOverlapping();
    void ReloadOverlappingTable();
    void ExtendOrRetract();
    void SelectMatchingTag(const QString& name);
    void DoubleClicked(QListWidget& list, int row);

    KMTagEditController& mController;
    KMTagTextField* mName;
    QListWidget* mCategories;
    QListWidget* mTags;
    QLabel* mOverlappingLabel;
    QTableWidget* mOverlapping;
    QPushButton* mTagButton;
    QPushButton* mTagAllButton;
    std::unique_ptr<KMTaggingTables> mTables;
    std::set<Overlap> mOverlappingTags;
    KVGenericRange<int> mSelection{INT_MAX, 0};
    std::string mTargetText;
    int mLaidOutHeight = 0;
    int mRowHeight = 0;
    int mWidth = 0;
};
