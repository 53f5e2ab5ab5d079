#pragma once
// KVColorMessage: a colour chosen in the shared colour panel, addressed to the pane that asked.

#include <string>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVMessage.h"

// "KVColorMessage": posted by the navigator window's colour panel with the pane that opened the
// panel as sender. A pane applies it only when it is that sender and has a request open, so a
// colour picked for anything else (text, a board item, a tag) never recolours a scene or a note.
class KVColorMessage : public KVMessage {
public:
    static constexpr const char* kName = "KVColorMessage";
    explicit KVColorMessage(const KVColor& color) : mColor(color) {}
    std::string GetName() const override { return kName; }
    const KVColor& GetColor() const { return mColor; }

private:
    KVColor mColor;
};
