#pragma once
// KVIgnoreUncapPolicy: where a spelling manager lets a sentence start with a small letter.

// The spelling manager marks a sentence whose first word starts with a lower-case letter, except
// where its policy says otherwise. This policy makes no exception; the screenplay's policy
// excepts its parentheticals.
class KVIgnoreUncapPolicy {
public:
    KVIgnoreUncapPolicy() = default;
    KVIgnoreUncapPolicy(const KVIgnoreUncapPolicy&) = delete;
    KVIgnoreUncapPolicy& operator=(const KVIgnoreUncapPolicy&) = delete;
    virtual ~KVIgnoreUncapPolicy() = default;

    // Whether an uncapitalised sentence start at the text offset is accepted.
    virtual bool ShouldIgnore(int offset) const;
};
