#pragma once
// Objects shared by counted references. The count starts at 0; a creator calls AddRef once
// after making the object, and the last Release deletes it.
#include "Types.h"

class CRefCounted {
public:
    CRefCounted() = default;
    CRefCounted(const CRefCounted&) = delete;
    CRefCounted& operator=(const CRefCounted&) = delete;
    virtual ~CRefCounted() = default;

    void AddRef() { ++references_; }
    void Release() {
        if (--references_ == 0) delete this;
    }
    u32 GetReferences() const { return references_; }

private:
    u32 references_ = 0;
};
