#pragma once
// KVNewDocDialog: the template categories and templates of the new document dialog.

#include <string>
#include <vector>

#include "Common/Files/KVFileSpec.h"

// A category is a folder: each subfolder of the built-in templates folder and the user's own
// templates folder (created when missing). The categories are ordered by their sort key (other
// folders first, by name, then the user's, "Scripts", "TV Templates", "Graphic Novels", "Text
// Documents"); a category lists its templates (files ending ".kvxt", no subfolders) sorted by
// name without regard to case. The default template is selected when its category is shown.
// Main thread only.
class KVNewDocDialog {
public:
    static constexpr const char* kTemplateExtension = ".kvxt";
    static constexpr const char* kUserCategoryName = "My Templates";
    static constexpr const char* kSelectTemplateMessage = "Select a template and click \"OK\"";

    struct Category {
        std::string name;
        std::string folder;
        int sortKey = -1;
        std::string iconName;
    };

    // builtInFolder: the program's templates folder (may be missing); userFolder: the user's
    // (made when missing; empty: none). The second category is selected, as the window opens.
    KVNewDocDialog(const std::string& builtInFolder, const std::string& userFolder);

    // The sort key and icon name of a built-in category's folder name.
    static int SortKeyOf(const std::string& folderName);
    static std::string IconNameOf(const std::string& folderName);

    const std::vector<Category>& GetCategories() const { return mCategories; }
    // -1 without categories.
    int GetSelectedCategory() const { return mSelected; }
    // Selects the category (out of range: nothing) and lists its templates.
    void SelectCategory(int index);
    const std::vector<std::string>& GetTemplates() const { return mTemplates; }
    // The file of the row's template in the selected category; empty for a row out of range.
    KVFileSpec GetTemplateFile(int row) const;
    // The row of the template that is the file, in the selected category; -1 when it is not there.
    int FindRow(const KVFileSpec& file) const;

private:
    std::vector<Category> mCategories;
    std::vector<std::string> mTemplates;
    int mSelected = -1;
};
