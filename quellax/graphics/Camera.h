#pragma once
// A look-at camera record: viewport, a scaled view matrix and a perspective projection.
#include "Matrix4.h"
#include "Vector3.h"

struct CameraViewport {
    s32 x = 0, y = 0, width = 640, height = 480;
    f32 minDepth = 0, maxDepth = 1;
};

class CCamera {
public:
    // At the origin looking along +y. The first up vector equals that direction, so the
    // look-at frame has no x axis until SetLookAt gives it a proper up.
    CCamera();
    virtual ~CCamera() = default;

    // The view matrix: scale, then the look-at frame.
    void GetMatrix(matrix4& out) const { out = view; }
    // up is stored as a unit vector (a zero vector stays zero).
    void SetLookAt(const CVector3& position, const CVector3& target, const CVector3& up);
    void SetScale(f32 sx, f32 sy, f32 sz);

    CameraViewport viewport;
    CVector3 position;
    CVector3 target;
    CVector3 up;
    // Unit vector from position to target.
    CVector3 direction;
    matrix4 lookAt;
    matrix4 view;
    matrix4 projection;
    matrix4 scaleMatrix;
    CVector3 scale;
    f32 fieldOfView = 45;
    f32 nearPlane = 1;
    f32 farPlane = 100;

private:
    void UpdateView();
};
