#pragma once
// KVTextProcessorRegistry: the process-wide list of text processors, through which the change
// hooks of a text reach every processor of that text.

#include <memory>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Text/KVGenericRange.h"

class KVTextInterface;
class KVTextProcessor;

// Holds registered processors (not owned) from their construction to their destruction.
// Created on first use. Main thread only.
class KVTextProcessorRegistry : public KVAbstractSingleton<KVTextProcessorRegistry> {
public:
    static std::unique_ptr<KVTextProcessorRegistry> Create();

    // Appends the processor (once).
    void Register(KVTextProcessor& processor);
    // Removes it; nothing when it is not registered.
    void Unregister(KVTextProcessor& processor);
    bool IsRegistered(const KVTextProcessor& processor) const;

    // TextChanged(offset, delta) on every registered processor of the text.
    void TextChanged(const KVTextInterface& text, int offset, int delta);
    // The paragraphs over the range took another style without their characters changing (an
    // element given to them): every registered processor of the text takes the range, with the
    // margin an edit gets, as priority work.
    void TextRestyled(const KVTextInterface& text, const KVGenericRange<int>& range);
    // Adds the whole document range, as normal work, to every registered processor of the text.
    void InvalidateText(const KVTextInterface& text);

    const std::vector<KVTextProcessor*>& GetProcessors() const { return mProcessors; }

private:
    std::vector<KVTextProcessor*> mProcessors;
};
