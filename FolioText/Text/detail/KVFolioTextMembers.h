#pragma once
// KVFolioText::Members: the text object's members that hold state of their own, behind its face.

#include "Common/Core/KVUUID.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "FolioText/Display/KVFolioTextDrawing.h"
#include "FolioText/Display/KVFolioTextEvents.h"
#include "FolioText/Display/KVFolioTextSurface.h"
#include "FolioText/Text/KVFolioData.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextCapitalizer.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "FolioText/Text/KVFolioTextKeys.h"
#include "FolioText/Text/KVFolioTextLayoutWatch.h"
#include "FolioText/Text/KVFolioTextPress.h"
#include "FolioText/Text/KVFormatReads.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"
#include "FolioText/Wrapper/KVHookPatch.h"
#include "engine/document/TEHooks.h"
#include "engine/format/TERecords.h"

// Made with the text and deleted with it; the text's operations forward to these. Only the text
// object's own sources include this header.
struct KVFolioText::Members {
    explicit Members(KVFolioText& text)
        : capitalizer(text),
          keys(text),
          styleSheetParagraphs(text),
          layout(text),
          press(text),
          clipboard(text),
          drawing(text),
          surface(text) {}
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;

    // The hook slots of every level of the text, until WriteHooks writes them, and what the
    // written slots held before.
    KVHookPatch hooks = KVFolioText::TextHooks();
    TextEngine::HookTable replacedHooks{};
    // The settings that travel with the text.
    KVFolioData settings;
    KVFolioTextCapitalizer capitalizer;
    KVFolioTextKeys keys;
    KVStyleSheetParagraphs styleSheetParagraphs;
    KVFolioTextLayoutWatch layout;
    KVFolioTextPress press;
    KVFolioTextClipboard clipboard;
    KVFolioTextDrawing drawing;
    KVFolioTextSurface surface;
    KVFolioTextEvents events;
    // A new random identity per text, copies included.
    KVUUID identity = KVUUID::Generate();
    // The formats read during the open validation pass, answered again for the same range within
    // that pass; an edit or a format change empties them.
    KVFormatReads<KVFontDesc> fontDescReads;
    KVFormatReads<KVParagraphDesc> paragraphDescReads;
    // The insertion format's description and the engine records it was read from.
    struct InsertionFont {
        bool made = false;
        TextEngine::StyleRecord style;
        TextEngine::FontRecord font;
        KVFontDesc desc;
    };
    InsertionFont insertionFont;
};
