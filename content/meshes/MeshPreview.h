#pragma once
// A small software rasteriser for the contact sheet: meshes drawn with their textures,
// lit by one light from above, with a depth buffer. It draws only the faces the game's
// renderer draws (the winding the builder gives them), so a face turned the wrong way
// shows as a hole here as it would in the game.
#include "content/images/Canvas.h"
#include "quellax/graphics/Matrix4.h"
#include "quellax/graphics/Mesh.h"

#include <vector>

class PreviewScene {
public:
    PreviewScene(int width, int height, const CVector3& eye, const CVector3& target, const CVector3& up,
                 unsigned background = 0xFF202428);
    // Draws the mesh placed by world (row vectors: a point times world).
    void Draw(const CMesh& mesh, const Canvas& texture, const matrix4& world = matrix4());
    const Canvas& Picture() const { return m_canvas; }

private:
    Canvas m_canvas;
    std::vector<float> m_depth; // 1 / distance, larger is nearer
    CVector3 m_eye, m_light;
    matrix4 m_view;
    float m_focal;
};

// One mesh from a three-quarter view: the eye looks at the centre of its bounds from
// towardsEye, far enough for the whole mesh to show.
Canvas RenderMeshPreview(const CMesh& mesh, const Canvas& texture, int width, int height, const CVector3& towardsEye,
                         const CVector3& up);
