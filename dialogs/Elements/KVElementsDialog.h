#pragma once
// KVElementsDialog: the elements dialog's logic, over a working copy of a script's element list.

#include <string>

#include "script/Elements/KVElementList.h"

class KVFileSpec;
class KVFontDesc;
class KVSPDocument;

// Edits a copy of a screenplay's element definitions: names, new and deleted custom elements,
// shortcuts, what follows on Return, the pagination and new-page behaviour, the font and the
// paragraph format, or the whole set from a template. Every change goes to the copy at once, so
// the copy always holds what the window shows; the document changes only when the window hands
// the copy over (ApplyTo) on OK. Positions 0 to 10 hold the standard elements: only a later,
// custom element may be renamed, deleted or given another paginate-as element. The window is
// driven through the platform operations below, which do nothing here. Main thread only.
class KVElementsDialog {
public:
    // The last position of a standard element.
    static constexpr int kLastStandardIndex = 10;
    // The spacing pop-up's positions: single, one and a half, double.
    static constexpr int kSingleSpacing = 0x10000;
    static constexpr int kOneAndHalfSpacing = 0x18000;
    static constexpr int kDoubleSpacing = 0x20000;
    static const char* const kDuplicateNameMessage;
    static const char* const kDuplicateNameTitle;
    static const char* const kSpaceBeforeMessage;
    // The base of new elements' names.
    static const char* const kNewElementName;

    // A copy of the list (the document's stays as it is).
    explicit KVElementsDialog(const KVElementList& elements);
    virtual ~KVElementsDialog() = default;
    KVElementsDialog(const KVElementsDialog&) = delete;
    KVElementsDialog& operator=(const KVElementsDialog&) = delete;

    KVElementList& GetWorkingList() { return mList; }
    const KVElementList& GetWorkingList() const { return mList; }

    // ---- The window's calls ----
    void Initialize();
    virtual void OnSelectionChanged();
    void NewElement();
    void DeleteElement();
    // Reads the name field; true when the name was taken or is unchanged.
    bool RenameElement();
    bool IsNameUnique(const std::string& name);
    void SetShortcut(const std::string& shortcut);
    void SetStartNewPage(bool on);
    void SetPaginateAs(const std::string& name);
    void SetNextElement(const std::string& name);
    // Runs the font dialog over the selected element's font (the platform's, through ChooseFontDesc).
    void ChooseFont();
    void ApplyFontToAll();
    // True when refused (the indents keep their distance): the window steps back.
    bool SetLeftIndent(double inches);
    bool SetRightIndent(double inches);
    void SetAlignment(int position);
    void SetSpacing(int position);
    void SetSpaceBefore(int value);
    void ReportSpaceBeforeError();
    // The element settings of a template or document replace the copy's; a file that does not
    // exist or cannot be read changes nothing.
    void ApplyTemplate(const KVFileSpec& file);

    // Hands the copy to the document: the script takes the definitions and its paragraphs their
    // formats again (only the elements that changed, when the set of elements is the same), the
    // document is marked changed. No undo step of its own.
    void ApplyTo(KVSPDocument& document);

    // ---- Helpers, for the window and the tests ----
    // The inch text of a value: "%1.3f" and the inch mark.
    static std::string InchText(double inches);
    // The spacing pop-up's position of a line spacing and the spacing of a position. Single
    // spacing (0x10000, or 0 as older definitions have it) is position 0.
    static int SpacingPosition(int spacing);
    static int SpacingOfPosition(int position);
    std::string MakeNewElementName() const;
    std::string FindFreeShortcut() const;
    bool IsShortcutFree(const std::string& shortcut) const;

protected:
    // ---- Platform operations ----
    virtual void Beep() {}
    virtual void PopulateElementsList() {}
    virtual void EnableElementName(bool) {}
    virtual void FocusElementName() {}
    virtual void EnableDeleteButton(bool) {}
    virtual void ShowElementName(const std::string&) {}
    virtual std::string GetElementName() { return std::string(); }
    virtual void SelectElement(int) {}
    virtual int GetSelectedElement() { return 0; }
    virtual void LoadPaginatePopup() {}
    virtual void LoadElementPopup() {}
    virtual void EnablePaginateAsPopup(bool) {}
    virtual void ShowPaginateAs(const std::string&) {}
    virtual void ShowShortcut(const std::string&) {}
    virtual void ShowNextElement(const std::string&) {}
    virtual void ShowStartNewPage(bool) {}
    virtual void ShowFontDescription(const std::string&) {}
    virtual void ShowLeftIndent(const std::string&) {}
    virtual void ShowLeftIndentStepper(double) {}
    virtual void ShowRightIndent(const std::string&) {}
    virtual void ShowRightIndentStepper(double) {}
    virtual void ShowSpaceBefore(int) {}
    virtual void ShowAlignment(int) {}
    virtual void ShowSpacing(int) {}
    // Runs the font dialog over the description of element `index` of the copy; true when the
    // user confirmed (the description then holds the choice). Nothing here.
    virtual bool ChooseFontDesc(int, KVFontDesc&) { return false; }

private:
    KVElement& Selected();
    void UpdateBehaviourControls();
    void UpdateFontControls();
    void UpdateParagraphControls();

    KVElementList mList;
};
