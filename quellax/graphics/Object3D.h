#pragma once
// The base of every object in the 3D world: a position, the point it looks at, an up
// vector, the unit forward vector and a scale, kept consistent with the look-at frame.
#include "Matrix4.h"
#include "Vector3.h"

class CObject3D {
public:
    // At the origin looking along +z with +y up.
    CObject3D();
    virtual ~CObject3D() = default;

    // The object's world transform: scale, then the inverse of its look-at frame.
    virtual void GetWorldMatrix(matrix4& out) const;
    // The same from the transposed look-at form.
    virtual void GetWorldMatrix2(matrix4& out) const;
    // The frame after the scale: used as the view matrix of a camera riding the object.
    virtual void GetScaledMatrix(matrix4& out) const;
    virtual void GetViewMatrix(matrix4& out) const;

    f32 GetX() const { return position_.x; }
    f32 GetY() const { return position_.y; }
    f32 GetZ() const { return position_.z; }
    void GetPosition(CVector3& out) const { out = position_; }
    void GetTarget(CVector3& out) const { out = target_; }
    void GetForward(CVector3& out) const { out = forward_; }
    void GetUp(CVector3& out) const { out = up_; }

    // Places the object at position looking at target; the target stays as given. A target
    // at the position leaves a zero forward vector.
    void Set(const CVector3& position, const CVector3& target, const CVector3& up);
    // These move the object and put the target one unit ahead.
    void SetPosition(const CVector3& position);
    void SetPosition(f32 x, f32 y, f32 z);
    void SetPositionZ(f32 z);
    void Move(const CVector3& delta);
    // Along the forward vector; backwards for a negative distance.
    void MoveForward(f32 distance);

    // Turns about the world's z axis (headings from x towards +y for positive angles).
    void RotateAboutWorldZ(f32 degrees);
    // Turns about the object's side axis forward x up.
    void Pitch(f32 degrees);
    // Turns about a unit axis.
    void Rotate(const CVector3& axis, f32 degrees);

protected:
    // Rebuilds the frame from position, target and up.
    void UpdateFrame();
    // Normalises forward and up, puts the target ahead and rebuilds the frame.
    void Reorient();
    // Normalises forward and up, turns both about axis, normalises them again and puts the
    // target ahead.
    void Turn(const CVector3& axis, f32 degrees);
    // The diagonal (scale, 1).
    matrix4 ScaleMatrix() const;

    CVector3 position_;
    CVector3 target_;
    CVector3 up_;
    CVector3 forward_;
    CVector3 scale_;
    matrix4 frame_;
};
