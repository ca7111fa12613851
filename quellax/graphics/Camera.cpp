/*
 * Keeps the camera's view matrix in step with its position, target, up vector and scale. Both
 * setters end in UpdateView; writing the public fields directly changes no matrix until then. The
 * projection is built once, in the constructor.
 */
#include "Camera.h"

CCamera::CCamera() : target(0, 1, 0), up(0, 1, 0), direction(0, 1, 0), scale(1, 1, 1) {
    projection.setPerspective(fieldOfView, 4.0f / 3.0f, nearPlane, farPlane);
    UpdateView();
}

void CCamera::UpdateView() {
    MatrixLookAt(lookAt, position, target, up);
    MatrixMultiply(scaleMatrix, view, lookAt);
}

void CCamera::SetLookAt(const CVector3& newPosition, const CVector3& newTarget, const CVector3& newUp) {
    position = newPosition;
    target = newTarget;
    newUp.Normalized(up);
    (target - position).Normalized(direction);
    UpdateView();
}

void CCamera::SetScale(f32 sx, f32 sy, f32 sz) {
    scale = CVector3(sx, sy, sz);
    scaleMatrix.setIdentity();
    scaleMatrix.m[0] = sx;
    scaleMatrix.m[5] = sy;
    scaleMatrix.m[10] = sz;
    UpdateView();
}
