#include "PoseFile.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Log.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/core/XML.h"
#include <vector>

namespace {

// The nodes below pose, itself not counted.
u32 CountNodes(const CTransformNode& pose) {
    u32 count = 0;
    std::vector<const CTransformNode*> open(1, &pose);
    while (!open.empty()) {
        const CTransformNode* node = open.back();
        open.pop_back();
        for (const auto& child : node->children) {
            ++count;
            open.push_back(&child.second);
        }
    }
    return count;
}

// The names of path, or false when it is deeper than the limit.
bool SplitJointPath(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    std::string::size_type start = 0;
    for (;;) {
        if (names.size() == kMaxPoseDepth) return false;
        const std::string::size_type dot = path.find('.', start);
        names.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos) return true;
        start = dot + 1;
    }
}

// The nodes SetByPath would add for names.
u32 MissingNodes(const CTransformNode& pose, const std::vector<std::string>& names) {
    const CTransformNode* node = &pose;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto child = node->children.find(names[i]);
        if (child == node->children.end()) return static_cast<u32>(names.size() - i);
        node = &child->second;
    }
    return 0;
}

// The component a Desc names: the first of these found anywhere in it, in this order, so
// that "Arm.xtra.y" sets x. Indices 0 to 2 are the position, 3 to 5 the rotation.
int ComponentOf(const std::string& desc) {
    static const char* const kComponents[] = {".x", ".y", ".z", ".rot_x", ".rot_y", ".rot_z"};
    for (int component = 0; component < 6; ++component)
        if (desc.find(kComponents[component]) != std::string::npos) return component;
    return -1;
}

f32& Component(TransformValue& value, int component) {
    CVector3& vector = component < 3 ? value.position : value.rotation;
    const int axis = component % 3;
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

// Every element in document order, with a stack of its own: deep files cannot exhaust the
// thread's stack, and long sibling lists are not searched once per element.
template <typename Visit> void VisitInDocumentOrder(const CXML& document, Visit visit) {
    std::vector<const CXMLElement*> open;
    for (const CXMLElement* top = document.FirstNode(); top; top = CXMLElement::NextSibling(top)) {
        open.push_back(top);
        while (!open.empty()) {
            const CXMLElement* element = open.back();
            open.pop_back();
            visit(*element);
            const CXMLElement::ChildList& children = element->GetChildren();
            for (auto child = children.rbegin(); child != children.rend(); ++child) open.push_back(child->get());
        }
    }
}

} // namespace

bool LoadPoseFile(CTransformNode& pose, const char* path) {
    CXML document;
    if (!document.Load(path)) return false;
    u32 nodes = CountNodes(pose);
    u32 skipped = 0;
    std::vector<std::string> names;
    VisitInDocumentOrder(document, [&](const CXMLElement& element) {
        if (element.GetName() != "Value") return;
        const std::string desc = element.GetAttribute("Desc");
        const std::string jointPath = TextBefore(desc, '.');
        if (jointPath.size() > kMaxPosePathLength || !SplitJointPath(jointPath, names)) {
            ++skipped;
            return;
        }
        const u32 missing = MissingNodes(pose, names);
        if (nodes + missing > kMaxPoseJoints) {
            ++skipped;
            return;
        }
        nodes += missing;
        TransformValue value = pose.GetByPath(jointPath);
        const int component = ComponentOf(desc);
        if (component >= 0)
            Component(value, component) = static_cast<f32>(ParseFloat(element.GetAttribute("Value").c_str()));
        pose.SetByPath(jointPath, value.position, value.rotation);
    });
    if (skipped)
        LogWarning("CGameApp::LoadTobrekPoses %s: %u entries skipped, their joint paths too long or too many joints",
                   path, skipped);
    return true;
}
