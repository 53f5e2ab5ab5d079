#pragma once
// KVDictationKeys: the keys a dictated phrase may stand for, as the text view types them.

// The script view answers these as its Return and Tab keys (element changes included), so the
// dictation commands run the same with a view and, in tests, without one.
class KVDictationKeys {
public:
    virtual ~KVDictationKeys() = default;
    virtual void InsertNewline() = 0;
    virtual void InsertTab() = 0;
};
