#pragma once
// KVMacroObject: one macro of a screenplay text.

#include <cstdint>
#include <string>
#include <utility>

#include "Common/Streams/KVStreamObject.h"

// A text that typing can insert at once, with the element its paragraph takes and the element
// of the paragraph that follows it (a transition), both by element name; an empty name stands
// for none. The text's macro list holds macros by value; renaming or removing an element renames
// or clears the names its macros carry. Record: a version (int32), then the name, the text, the
// element and the transition (strings); the writing aids complete it (shortcut, alias options).
class KVMacroObject : public KVStreamObject {
public:
    static constexpr std::int32_t kVersion = 1;

    KVMacroObject() = default;
    KVMacroObject(std::string name, std::string text, std::string element, std::string transition)
        : mName(std::move(name)),
          mText(std::move(text)),
          mElement(std::move(element)),
          mTransition(std::move(transition)) {}

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    const std::string& GetText() const { return mText; }
    void SetText(const std::string& text) { mText = text; }
    const std::string& GetElement() const { return mElement; }
    void SetElement(const std::string& element) { mElement = element; }
    const std::string& GetTransition() const { return mTransition; }
    void SetTransition(const std::string& transition) { mTransition = transition; }

private:
    std::string mName;
    std::string mText;
    std::string mElement;
    std::string mTransition;
};
