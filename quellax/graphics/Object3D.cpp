/*
 * Keeps an object's position, direction, up vector and scale, and turns them into view and world
 * matrices. Moving or turning it ends in UpdateFrame, which rebuilds the cached frame_ from
 * position_, target_ and up_, so a new forward_ must reach target_ first. Scale stays out of
 * frame_ and is multiplied in when a matrix is requested.
 */
#include "Object3D.h"

CObject3D::CObject3D() : target_(0, 0, 1), up_(0, 1, 0), forward_(0, 0, 1), scale_(1, 1, 1) { UpdateFrame(); }

void CObject3D::UpdateFrame() { MatrixLookAt(frame_, position_, target_, up_); }

matrix4 CObject3D::ScaleMatrix() const {
    matrix4 scale;
    scale.m[0] = scale_.x;
    scale.m[5] = scale_.y;
    scale.m[10] = scale_.z;
    return scale;
}

void CObject3D::GetWorldMatrix(matrix4& out) const {
    matrix4 lookAt;
    MatrixLookAt(lookAt, position_, position_ + forward_, up_);
    // The inverse of the view matrix places the object in the world. Scale then goes in front of
    // it, so it acts along the object's own axes, before rotation and translation.
    lookAt.getInverse(lookAt);
    MatrixMultiply(ScaleMatrix(), out, lookAt);
}

void CObject3D::GetWorldMatrix2(matrix4& out) const {
    matrix4 lookAt;
    MatrixLookAtView(lookAt, position_, position_ + forward_, up_);
    lookAt.getInverse(lookAt);
    MatrixMultiply(ScaleMatrix(), out, lookAt);
}

// Scale comes second here, so it also stretches the translation: a scale_.x of 2 doubles element
// 12.
void CObject3D::GetScaledMatrix(matrix4& out) const { MatrixMultiply(frame_, out, ScaleMatrix()); }

void CObject3D::GetViewMatrix(matrix4& out) const {
    matrix4 view;
    MatrixLookAtView(view, position_, target_, up_);
    MatrixMultiply(view, out, ScaleMatrix());
}

void CObject3D::Set(const CVector3& position, const CVector3& target, const CVector3& up) {
    position_ = position;
    // Kept at its full distance only until the next Reorient: after Set from the origin to (0, 0,
    // 10), SetPosition(0, 0, 5) puts target_ at (0, 0, 6).
    target_ = target;
    up_ = up;
    up_.Normalize();
    (target - position).Normalized(forward_);
    UpdateFrame();
}

void CObject3D::Reorient() {
    forward_.Normalize();
    up_.Normalize();
    target_ = position_ + forward_;
    UpdateFrame();
}

void CObject3D::SetPosition(const CVector3& position) {
    position_ = position;
    Reorient();
}

void CObject3D::SetPosition(f32 x, f32 y, f32 z) { SetPosition(CVector3(x, y, z)); }

void CObject3D::SetPositionZ(f32 z) {
    position_.z = z;
    Reorient();
}

void CObject3D::Move(const CVector3& delta) {
    position_ += delta;
    Reorient();
}

void CObject3D::MoveForward(f32 distance) {
    position_ += forward_ * distance;
    target_ = position_ + forward_;
    UpdateFrame();
}

void CObject3D::Turn(const CVector3& axis, f32 degrees) {
    forward_.Normalize();
    up_.Normalize();
    matrix4 rotation;
    MatrixRotationAxis(rotation, axis, degrees * kDegreesToRadians);
    rotation.transformPoint(up_, up_);
    rotation.transformPoint(forward_, forward_);
    // Renormalized so that rounding does not build up over many turns.
    up_.Normalize();
    forward_.Normalize();
    target_ = position_ + forward_;
    UpdateFrame();
}

void CObject3D::RotateAboutWorldZ(f32 degrees) { Turn(CVector3(0, 0, 1), degrees); }

// The side axis has the same direction whether or not forward and up are unit vectors yet.
void CObject3D::Pitch(f32 degrees) { Turn(Normalized(Cross(forward_, up_)), degrees); }

// The axis must already have unit length; Pitch normalizes its own.
void CObject3D::Rotate(const CVector3& axis, f32 degrees) { Turn(axis, degrees); }
