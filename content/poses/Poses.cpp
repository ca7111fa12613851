/*
 * Writes one text file per droid pose and adds a 200 by 150 picture of it to the set; a failed
 * write makes the result false, yet the remaining poses still run.
 */
#include "DroidPoses.h"
#include "ShipScenePicture.h"
#include "content/Generators.h"

bool GeneratePoses(ContentSet& set) {
    bool ok = true;
    for (const DroidPose& pose : DroidPoses()) {
        const std::string text = PoseFileText(pose);
        ok = set.WriteFile(PoseFileOf(pose.name), std::vector<unsigned char>(text.begin(), text.end())) && ok;
        const Canvas picture = PaintShipScene(pose.tree, 200, 150);
        set.AddPicture({"pose " + pose.name, picture.Width(), picture.Height(), picture.Pixels()});
    }
    return ok;
}
