/*
 * Packs rectangles by walking down a binary tree and splitting a free leaf until one part fits
 * exactly. A split node has both children, so testing first is enough to tell it from a leaf, and
 * each node owns its children.
 */
#include "SectionLayout.h"
#include <new>

SectionLayoutNode::~SectionLayoutNode() {
    delete first;
    delete second;
}

SectionLayoutNode* SectionLayoutNode::Insert(const void* item, s32 w, s32 h) {
    SectionLayoutNode* node = this;
    // Walks down instead of recursing into the second child, so the depth of the tree
    // costs no stack.
    while (node->first) {
        if (SectionLayoutNode* placed = node->first->Insert(item, w, h)) return placed;
        node = node->second;
    }
    for (;;) {
        const s32 width = node->right - node->left;
        const s32 height = node->bottom - node->top;
        if (width < w || height < h || node->occupant) return nullptr;
        if (width == w && height == h) {
            node->occupant = item;
            return node;
        }
        SectionLayoutNode* a;
        SectionLayoutNode* b;
        // For 10 x 10 in a free 256 x 128, 118 is less than 246, so the cut leaves a 10 x 128
        // strip; the next pass cuts that to 10 x 10.
        if (height - h < width - w) {
            a = new (std::nothrow) SectionLayoutNode(node->left, node->top, node->left + w, node->bottom);
            b = new (std::nothrow) SectionLayoutNode(node->left + w, node->top, node->right, node->bottom);
        } else {
            a = new (std::nothrow) SectionLayoutNode(node->left, node->top, node->right, node->top + h);
            b = new (std::nothrow) SectionLayoutNode(node->left, node->top + h, node->right, node->bottom);
        }
        // Neither child is attached unless both exist, so this node remains a usable leaf.
        if (!a || !b) {
            delete a;
            delete b;
            return nullptr;
        }
        node->first = a;
        node->second = b;
        node = a;
    }
}
