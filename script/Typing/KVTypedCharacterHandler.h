#pragma once
// KVTypedCharacterHandler: the receiver of every character typed into a screenplay text.

class KVSPText;

// What the screenplay text asks of its macro handler: the character about to be typed (its
// first UTF-16 unit, 0xFFFF for none) is offered; true when the handler used it (it applied a
// macro), and the key is then not typed.
class KVTypedCharacterHandler {
public:
    virtual ~KVTypedCharacterHandler() = default;
    virtual bool HandleTypedCharacter(KVSPText& text, char16_t character) = 0;
};
