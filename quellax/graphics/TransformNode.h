#pragma once
// A tree of named joints, each with a position and three angles in degrees, addressed by
// dot-separated paths ("LeftArm.Lower.Thumb") and blended between two poses.
#include "Matrix4.h"
#include "Vector3.h"
#include <map>
#include <string>

// A joint's position and angles as read out of a tree.
struct TransformValue {
    // The rotation (y by the first angle, then x by the second, then z by the third),
    // then the translation.
    void GetMatrix(matrix4& out) const;

    CVector3 position;
    CVector3 rotation;
};

class CTransformNode {
public:
    // this = a and b mixed by t; true when t >= 1. Children are not touched.
    bool LerpTransform(const CTransformNode& a, const CTransformNode& b, f32 t);
    // b at t >= 1 (true), a at t <= 0; otherwise this node and, recursively, every child
    // that a, b and this node all have are mixed by t. Children only this node has keep
    // their values.
    bool Blend(const CTransformNode& a, const CTransformNode& b, f32 t);
    // Sets the node at path below this one, creating every missing node on the way.
    bool SetByPath(const std::string& path, const CVector3& position, const CVector3& rotation);
    // The node at path, or all zeros when a name on the path is missing.
    TransformValue GetByPath(const std::string& path) const;
    // The child of that name, created with zero values when missing.
    CTransformNode& GetChild(const std::string& name) { return children[name]; }

    // Ordered byte by byte; the node owns its subtree.
    std::map<std::string, CTransformNode> children;
    CVector3 position;
    CVector3 rotation;
};
