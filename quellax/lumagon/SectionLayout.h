#pragma once
// The packing tree of a font page ("Section Layout"): a binary tree of free rectangles.
// Placing a rectangle splits a leaf into the part it takes and the rest, cutting along
// the side with more room left over.
#include "quellax/core/Types.h"

class SectionLayoutNode {
public:
    SectionLayoutNode(s32 left, s32 top, s32 right, s32 bottom)
        : left(left), top(top), right(right), bottom(bottom) {}
    SectionLayoutNode(const SectionLayoutNode&) = delete;
    SectionLayoutNode& operator=(const SectionLayoutNode&) = delete;
    ~SectionLayoutNode();

    // The leaf of exactly w x h that now holds occupant, or null when no free rectangle
    // is large enough.
    SectionLayoutNode* Insert(const void* occupant, s32 w, s32 h);

    // Calls visit(node) for every node with an occupant: the node, then its first
    // subtree, then its second.
    template <typename Visit>
    void ForEachOccupied(Visit&& visit) const {
        if (occupant) visit(*this);
        if (first) first->ForEachOccupied(visit);
        if (second) second->ForEachOccupied(visit);
    }

    SectionLayoutNode* first = nullptr;  // owned
    SectionLayoutNode* second = nullptr; // owned
    s32 left, top, right, bottom;        // right and bottom exclusive
    const void* occupant = nullptr;
};
