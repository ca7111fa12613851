// The droid's pose files: read into a tree that is then copied, blended with itself and
// read back joint by joint, so that a tree too deep or too large for those shows here.
#include "FuzzSupport.h"
#include "game/screens/PoseFile.h"
#include <vector>

namespace {

// Every joint's path below node, with an explicit stack.
void ReadEveryJoint(const CTransformNode& pose) {
    std::vector<std::pair<const CTransformNode*, std::string>> open(1, {&pose, std::string()});
    while (!open.empty()) {
        const auto top = open.back();
        open.pop_back();
        for (const auto& child : top.first->children) {
            const std::string path = top.second.empty() ? child.first : top.second + "." + child.first;
            pose.GetByPath(path);
            open.push_back({&child.second, path});
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
    const std::string file = WriteInputFile("pose.xml", data, size);
    CTransformNode pose;
    if (!LoadPoseFile(pose, file.c_str())) return 0;
    CTransformNode copy = pose;
    CTransformNode blended = pose;
    blended.Blend(pose, copy, 0.5f);
    ReadEveryJoint(blended);
    return 0;
}
