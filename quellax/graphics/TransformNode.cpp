/*
 * Mixes and addresses a tree of joints. Blend walks three trees in step by child name and uses
 * LerpTransform at each shared node; SetByPath and GetByPath split a dotted path one name at a
 * time, the first creating nodes and the second only reading.
 */
#include "TransformNode.h"

void TransformValue::GetMatrix(matrix4& out) const {
    matrix4 translation;
    translation.m[12] = position.x;
    translation.m[13] = position.y;
    translation.m[14] = position.z;
    out.setRotationFromAngles(rotation.x, rotation.y, rotation.z);
    // Multiplied after the rotation; in the other order the position itself would be turned.
    out.multiply(translation);
}

namespace {

CVector3 Lerp(const CVector3& a, const CVector3& b, f32 t) {
    const f32 s = 1 - t;
    return CVector3(s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z);
}

} // namespace

bool CTransformNode::LerpTransform(const CTransformNode& a, const CTransformNode& b, f32 t) {
    position = Lerp(a.position, b.position, t);
    // Angles are mixed as plain numbers: 350 and 10 at t = 0.5 give 180.
    rotation = Lerp(a.rotation, b.rotation, t);
    return t >= 1;
}

bool CTransformNode::Blend(const CTransformNode& a, const CTransformNode& b, f32 t) {
    if (t >= 1) {
        // The assignment replaces the whole subtree, so here children that only this node had are
        // dropped.
        if (this != &b) *this = b;
        return true;
    }
    if (t <= 0) {
        if (this != &a) *this = a;
        return false;
    }
    // Also reached when t is not a number.
    LerpTransform(a, b, t);
    // The mixing writes values but adds or removes no map entries, so a or b may be this node
    // itself.
    for (const auto& entry : a.children) {
        const auto inB = b.children.find(entry.first);
        const auto inThis = children.find(entry.first);
        if (inB == b.children.end() || inThis == children.end()) continue;
        inThis->second.Blend(entry.second, inB->second, t);
    }
    return false;
}

bool CTransformNode::SetByPath(const std::string& path, const CVector3& newPosition, const CVector3& newRotation) {
    CTransformNode* node = this;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type dot = path.find('.', start);
        // At the last name dot is npos, and substr cuts the huge count to the rest of the string.
        // "LeftArm.Lower" gives "LeftArm" with start 0 and dot 7, then "Lower" from 8.
        node = &node->GetChild(path.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    node->position = newPosition;
    node->rotation = newRotation;
    return true;
}

TransformValue CTransformNode::GetByPath(const std::string& path) const {
    const CTransformNode* node = this;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type dot = path.find('.', start);
        // Uses find, not GetChild, so looking up an unknown path does not grow the tree.
        const auto child = node->children.find(path.substr(start, dot - start));
        if (child == node->children.end()) return TransformValue();
        node = &child->second;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    TransformValue value;
    value.position = node->position;
    value.rotation = node->rotation;
    return value;
}
