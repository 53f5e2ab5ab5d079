#pragma once
// KVFolioCommand: the menu commands that carry a formatting value for the selection of a text:
// a text colour, a highlight colour, a font name, a size, lines of space before.

#include <string>

#include "Common/Graphics/KVColor.h"
#include "Common/UI/KVCommandImp.h"

class KVFolioText;
class KVTextInterface;

// Made for one execution with the text interface of the window (the text is that interface when
// it is a text object, else none) and the item's value. A command without a text does nothing
// and answers false. The commands do not validate their items: the text command handler does.
class KVFolioCommand : public KVCommandImp {
public:
    explicit KVFolioCommand(KVTextInterface* text);

    bool CanExecute() override { return true; }
    bool Execute() override { return false; }
    bool UpdateUI(KVCommandUIObject&) override { return false; }

    // Null when the command was made without a text object.
    KVFolioText* GetText() const { return mText; }

private:
    KVFolioText* mText;
};

// Sets the text colour of the selection (reports "Color").
class KVColorMenuCommand : public KVFolioCommand {
public:
    KVColorMenuCommand(KVTextInterface* text, const KVColor& color) : KVFolioCommand(text), mColor(color) {}
    bool Execute() override;
    const KVColor& GetColor() const { return mColor; }

private:
    KVColor mColor;
};

// Sets the background (highlight) colour of the selection (reports "Highlight").
class KVHiliteColorMenuCommand : public KVFolioCommand {
public:
    KVHiliteColorMenuCommand(KVTextInterface* text, const KVColor& color)
        : KVFolioCommand(text), mColor(color) {}
    bool Execute() override;
    const KVColor& GetColor() const { return mColor; }

private:
    KVColor mColor;
};

// Sets the font of the selection by family name.
class KVFontMenuCommand : public KVFolioCommand {
public:
    KVFontMenuCommand(KVTextInterface* text, const std::string& fontName)
        : KVFolioCommand(text), mFontName(fontName) {}
    bool Execute() override;
    const std::string& GetFontName() const { return mFontName; }

private:
    std::string mFontName;
};

// Sets the point size of the selection from the item's title; a title that is no size from 1 to
// 200 changes nothing and answers false.
class KVFontSizeMenuCommand : public KVFolioCommand {
public:
    KVFontSizeMenuCommand(KVTextInterface* text, const std::string& sizeText)
        : KVFolioCommand(text), mSizeText(sizeText) {}
    bool Execute() override;
    const std::string& GetSizeText() const { return mSizeText; }

private:
    std::string mSizeText;
};

// Gives the selection's paragraphs lines of space before; a count outside 0 .. 30 changes nothing
// and answers false.
class KVSpaceBeforeMenuCommand : public KVFolioCommand {
public:
    KVSpaceBeforeMenuCommand(KVTextInterface* text, int lines) : KVFolioCommand(text), mLines(lines) {}
    bool Execute() override;
    int GetLines() const { return mLines; }

private:
    int mLines;
};
