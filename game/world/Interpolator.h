#pragma once
// A value eased from a start to an end over a duration along a quarter sine: CInterpolator
// eases out (fast first), CEaseInInterpolator eases in (fast last). Small value objects
// embedded in their owners (the rover's climb, descent and screen rolls; the ship screen).
#include "quellax/core/Types.h"

class IInterpolator {
public:
    virtual ~IInterpolator() = default;
    virtual f32 Value() const = 0;
    virtual f32 Advance(f32 seconds) = 0;
    virtual f32 Reset() = 0;
    virtual bool IsDone() const = 0;
};

class CInterpolator : public IInterpolator {
public:
    // From 0 to 1 in 1 s, at time 0.
    CInterpolator() = default;
    CInterpolator(const CInterpolator&) = default;
    CInterpolator& operator=(const CInterpolator&) = default;

    // A run from from to to; with from equal to to it is over at once.
    void Start(f32 from, f32 to, f32 duration);
    // to from the duration on, from at time 0 and before, eased in between.
    f32 Value() const override;
    // Moves the time (backwards for a negative step) and answers the value.
    f32 Advance(f32 seconds) override;
    // Back to time 0; answers the value there.
    f32 Reset() override;
    bool IsDone() const override { return time >= duration; }

    f32 duration = 1.0f;
    f32 from = 0.0f;
    f32 to = 1.0f;
    f32 time = 0.0f;

protected:
    // The eased share of the way, 0 to 1, for a quarter turn x in radians.
    virtual f32 Ease(f32 x) const;
};

class CEaseInInterpolator : public CInterpolator {
protected:
    f32 Ease(f32 x) const override;
};
