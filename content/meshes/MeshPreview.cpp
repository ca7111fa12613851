/*
 * Draws textured meshes into a canvas in software. The constructor fixes the view, the light and
 * the focal length; each Draw then transforms the vertices once, drops triangles that face away or
 * lie too near, and fills the rest pixel by pixel. The canvas and depth buffer persist between
 * calls, so several meshes drawn into one scene hide each other correctly in any order.
 * RenderMeshPreview wraps this for a single mesh, deriving the eye's position from its bounds.
 */
#include "MeshPreview.h"

#include <algorithm>
#include <cmath>

namespace {

// Light can exceed 1, so the clamp is needed: a channel of 240 under white at 1.13 gives 271 and
// is held at 255. The result is always opaque, whatever the alpha of the inputs.
unsigned Modulate(unsigned texel, unsigned colour, float light) {
    auto channel = [&](int shift) {
        float t = float((texel >> shift) & 0xFF) * float((colour >> shift) & 0xFF) / 255.0f * light;
        return unsigned(std::clamp(t, 0.0f, 255.0f));
    };
    return 0xFF000000u | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// A negative w marks a point too close to the eye or behind it; such a point must not be used for
// drawing.
struct Projected {
    float x, y, w; // screen position and 1 / depth
};

} // namespace

PreviewScene::PreviewScene(int width, int height, const CVector3& eye, const CVector3& target, const CVector3& up,
                           unsigned background)
    : m_canvas(width, height, background), m_depth(size_t(width) * height, 0.0f), m_eye(eye) {
    MatrixLookAt(m_view, eye, target, up);
    const CVector3 towardsEye = Normalized(eye - target);
    // Up must not be parallel to the line from target to eye, or this cross product is zero and
    // has no direction.
    const CVector3 side = Normalized(Cross(up, towardsEye));
    // Light from above, a little from the eye and its left.
    m_light = Normalized(Normalized(up) * 0.8f + towardsEye * 0.45f + side * 0.35f);
    // Pixels per unit at depth 1, for a vertical field of view of 45 degrees. A height of 200
    // gives about 241, so a point 0.414 above the centre at depth 1 lands on the top edge.
    m_focal = 1.0f / std::tan(22.5f * 3.14159265f / 180.0f) * height * 0.5f;
}

void PreviewScene::Draw(const CMesh& mesh, const Canvas& texture, const matrix4& world) {
    const int width = m_canvas.Width(), height = m_canvas.Height();
    // Also keeps the remainders by the texture's size below from dividing by zero.
    if (texture.Width() == 0) return;
    std::vector<CVector3> placed(mesh.vertices.size());
    std::vector<Projected> points(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        CVector3 p(mesh.vertices[i].x, mesh.vertices[i].y, mesh.vertices[i].z), out, seen;
        world.transformPoint(out, p);
        placed[i] = out;
        m_view.transformPoint(seen, out);
        // The clamp keeps the division finite; the sign of w records that the point was too near.
        const float z = std::max(seen.z, 0.05f);
        points[i] = {width * 0.5f + seen.x / z * m_focal, height * 0.5f - seen.y / z * m_focal, seen.z > 0.05f ? 1.0f / z : -1.0f};
    }
    for (const MeshTriangle& t : mesh.triangles) {
        if (!mesh.HasVertices(t)) continue;
        const CVector3 &p0 = placed[t.indices[0]], &p1 = placed[t.indices[1]], &p2 = placed[t.indices[2]];
        CVector3 face;
        TriangleNormal(p0, p1, p2, face);
        if (Dot(face, m_eye - p0) <= 0) continue; // a back face: the renderer culls it
        const Projected &a = points[t.indices[0]], &b = points[t.indices[1]], &c = points[t.indices[2]];
        // Nothing is clipped: one such corner drops the whole triangle.
        if (a.w < 0 || b.w < 0 || c.w < 0) continue; // behind the eye
        // The corner normals turned with the mesh: the difference of transformed points.
        CVector3 origin(0, 0, 0), o, n = t.normals[0] + t.normals[1] + t.normals[2], turned;
        world.transformPoint(o, origin);
        world.transformPoint(turned, n);
        // One shade serves the whole triangle, from 0.38 facing away from the light to 1.13 facing
        // it.
        const float shade = 0.38f + 0.75f * std::max(0.0f, Dot(Normalized(turned - o), m_light));
        // Twice the signed area on the screen. Dividing by it makes the weights inside positive
        // for either winding, and edge-on triangles are skipped before that division.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-6f) continue;
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // Each weight is 1 at its own corner and 0 on the opposite edge, so a negative one
                // means the pixel's centre lies outside.
                const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                const float wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                // 1 / depth varies linearly across the screen, unlike depth itself, so the weights
                // apply to it directly.
                const float w = wa * a.w + wb * b.w + wc * c.w;
                float& stored = m_depth[size_t(y) * width + x];
                if (w <= stored) continue;
                stored = w;
                // Texture coordinates interpolated with the perspective.
                const float u = (wa * t.u[0] * a.w + wb * t.u[1] * b.w + wc * t.u[2] * c.w) / w;
                const float v = (wa * t.v[0] * a.w + wb * t.v[1] * b.w + wc * t.v[2] * c.w) / w;
                // Coordinates outside 0 to 1 repeat the texture. The remainder keeps its sign, so
                // with a width of 64, u = -0.25 gives -16, and adding the width makes it 48.
                int tx = int(std::floor(u * texture.Width())) % texture.Width();
                int ty = int(std::floor(v * texture.Height())) % texture.Height();
                if (tx < 0) tx += texture.Width();
                if (ty < 0) ty += texture.Height();
                m_canvas.Set(x, y, Modulate(texture.Get(tx, ty), t.colours[0], shade));
            }
    }
}

Canvas RenderMeshPreview(const CMesh& mesh, const Canvas& texture, int width, int height, const CVector3& towardsEye,
                         const CVector3& up) {
    CBoundingBox bounds = mesh.bounds;
    CVector3 lo, hi, centre;
    bounds.GetMin(lo);
    bounds.GetMax(hi);
    bounds.Centre(centre);
    // Half the diagonal of the box. The minimum keeps the eye apart from the centre when the mesh
    // has no extent.
    const float radius = std::max(0.001f, (hi - lo).Length() * 0.5f);
    PreviewScene scene(width, height, centre + Normalized(towardsEye) * (radius * 1.75f), centre, up);
    scene.Draw(mesh, texture);
    return scene.Picture();
}
