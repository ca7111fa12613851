// Drawing a Dranth on the recording renderer: fog and terrain states, the textured and the
// flat look, and the order of the objects.
#include "Dranth.h"
#include "GameObject.h"
#include "Rover.h"
#include "support/FakeWorldHost.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Calls;

// The fog distances reach SetState as raw float bits, so the expected text holds those bits as a
// decimal number: 800.0f is 0x44480000 and gives "1145569280". Using memcpy reads the bits without
// breaking the aliasing rules.
std::string FloatBits(f32 value) {
    u32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

// An object that says where it was drawn: the renderer's world translation at the time.
class Marker : public CGameObject {
public:
    Marker(const std::string& name_, u32 translucent_, const CVector3& at) : name(name_) {
        translucent = translucent_;
        SetPosition(at);
    }
    // The note goes into the same log as the renderer's own calls, so a test can check where an
    // object falls among the state changes. The cast needs the renderer passed in to be a
    // FakeRenderer.
    void Render(IRenderer* renderer) override {
        static_cast<FakeRenderer*>(renderer)->Note("Object " + name);
    }
    std::string name;
};

class DranthDrawing : public ::testing::Test {
protected:
    // The rover stands at the origin looking along +x with z up, so a marker's distance from it is
    // the length of the marker's position.
    DranthDrawing() {
        rover.Set(CVector3(0, 0, 0), CVector3(1, 0, 0), CVector3(0, 0, 1));
        dranth.rover = &rover;
        dranth.objects.push_back(&rover);
        dranth.colour = 0xFF405060;
        dranth.fogNear = 800;
        dranth.canyonBuffer = host.MeshBuffer("canyon");
        dranth.hillsBuffer = host.MeshBuffer("hills");
    }
    // Markers come from new and are freed here. The rover is in the same list but is a member of
    // the fixture, so this relies on ClearObjects not deleting it.
    ~DranthDrawing() override { dranth.ClearObjects(); }
    void Add(const std::string& name, u32 translucent, const CVector3& at) {
        dranth.objects.push_back(new Marker(name, translucent, at));
    }
    // What was drawn of the objects, in order.
    Calls Objects() const { return host.renderer.Drawn("Object"); }

    FakeWorldHost host;
    CRover rover;
    CDranth dranth;
};

// Both looks share one sequence except in two places: the opaque preset differs, and only the
// textured look changes the preset between canyon and hills.
Calls Frame(bool flat) {
    const std::string opaque = flat ? "SetBlendPreset 2" : "SetBlendPreset 1";
    Calls calls = {"SetState 39 0 0", "SetState 36 " + std::to_string(0xFF405060u) + " 0", "SetState 42 41 0",
                   "SetState 37 " + FloatBits(800.0f) + " 0", "SetState 38 " + FloatBits(1000.0f) + " 0", opaque,
                   "SetState 0 0 0", "SetState 2 0 0", "SetTransform 1", "SetTransform 0", "SetTransform 2",
                   "SetTexture 0 Ground.1", "RenderVertexBuffer canyon 0 0"};
    if (!flat) calls.push_back("SetBlendPreset 4");
    calls.push_back("SetTexture 0 Hills");
    calls.push_back("RenderVertexBuffer hills 0 0");
    return calls;
}

TEST_F(DranthDrawing, FogTerrainAndPresetsByFlatMode) {
    Add("wreck", 0, CVector3(50, 0, 0));
    for (int flat : {0, 1}) {
        SCOPED_TRACE(flat);
        // The log keeps growing, so without this the flat round would still hold the textured
        // frame.
        host.renderer.drawn.clear();
        host.settings.SetInt("FlatMode", flat);
        dranth.Render(&host.renderer);
        Calls expected = Frame(flat != 0);
        for (int object = 0; object < 2; ++object) { // the rover (which draws nothing), the wreck
            expected.push_back(flat ? "SetBlendPreset 2" : "SetBlendPreset 1");
            expected.push_back("SetTransform 0");
        }
        expected.push_back("Object wreck");
        EXPECT_EQ(expected, host.renderer.drawn);
    }
}

TEST_F(DranthDrawing, CameraIsTheRoverAndTheProjectionIs45Degrees) {
    rover.Set(CVector3(100, 200, 30), CVector3(100, 201, 30), CVector3(0, 0, 1));
    dranth.Render(&host.renderer);
    matrix4 view, projection;
    rover.GetScaledMatrix(view);
    projection.setPerspective(45.0f, 640.0f / 480.0f, 1.0f, 1000.0f);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(view.m[i], host.renderer.transforms[kTransformView][i]) << i;
        EXPECT_FLOAT_EQ(projection.m[i], host.renderer.transforms[kTransformProjection][i]) << i;
    }
}

// Distance from the rover orders the second pass: far shot 20, both ties 15, near shot 10. At
// equal distance the later one in the list is drawn first, so tie b precedes tie a. The opaque
// objects keep list order.
TEST_F(DranthDrawing, OpaqueInListOrderThenTranslucentFarthestFirst) {
    Add("near shot", 1, CVector3(10, 0, 0));
    Add("hulk", 0, CVector3(500, 0, 0));
    Add("far shot", 1, CVector3(0, -20, 0));
    Add("odd", 2, CVector3(5, 0, 0)); // neither pass draws it
    Add("saucer", 0, CVector3(-30, 0, 0));
    Add("tie a", 1, CVector3(0, 15, 0));
    Add("tie b", 1, CVector3(-15, 0, 0));
    dranth.Render(&host.renderer);
    EXPECT_EQ((Calls{"Object hulk", "Object saucer", "Object far shot", "Object tie b", "Object tie a",
                     "Object near shot"}),
              Objects());
}

TEST_F(DranthDrawing, EachObjectIsDrawnInItsOwnFrame) {
    Add("hulk", 0, CVector3(500, 20, 3));
    dranth.Render(&host.renderer);
    matrix4 world;
    // Each object's world matrix replaces the one recorded before it, so after the frame only that
    // of the last object drawn is left, here the hulk's.
    dranth.objects.back()->GetWorldMatrix(world);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(world.m[i], host.renderer.transforms[kTransformWorld][i]) << i;
}

TEST_F(DranthDrawing, FogStartsAtTheDranthsFogNear) {
    dranth.fogNear = 350;
    dranth.Render(&host.renderer);
    EXPECT_EQ((Calls{"SetState 37 " + FloatBits(350.0f) + " 0"}), host.renderer.Drawn("SetState 37"));
}

} // namespace
