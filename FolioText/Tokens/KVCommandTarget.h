#pragma once
// KVCommandTarget: a text whose edits are carried by delegate tokens.

class KVSPTextCommandDelegate;

// The text a token's command acts on, as the tokens and the command delegate see it: all they
// ask of it is the command delegate that decides whether its commands run. The screenplay text
// is the one implementation; tests use small fakes.
class KVCommandTarget {
public:
    virtual ~KVCommandTarget() = default;

    // The text's command delegate (not owned); null when every command runs unasked.
    virtual KVSPTextCommandDelegate* GetCommandDelegate() const = 0;
};
