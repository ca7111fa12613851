// The renderer's tables against Direct3D 9's own names from d3d9.h: a number typed wrong
// in a table fails here, where a test that repeats the table's numbers would pass.
#include "RecordingStateDevice.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/lumagon/RenderStateTable.h"
#include "quellax/lumagon/RenderStates.h"
#include "quellax/lumagon/win32/DX9Formats.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The first two numbers go into MapRenderState; the other three are what it must give back.
struct NamedCase {
    u32 state, value; // engine code and value
    StateTarget target;
    u32 deviceState, deviceValue;
};

// One-letter names keep each table row on one line.
const StateTarget R = StateTarget::Render, T = StateTarget::Stage, S = StateTarget::Sampler;

// At least one row of every state code, and every entry of the shared value lists.
const NamedCase kNamed[] = {
    {0, 0, R, D3DRS_ZENABLE, D3DZB_TRUE},
    {0, 1, R, D3DRS_ZENABLE, D3DZB_FALSE},
    {1, 0, R, D3DRS_ZWRITEENABLE, TRUE},
    {2, 1, R, D3DRS_LIGHTING, FALSE},
    {3, 0, R, D3DRS_ALPHABLENDENABLE, TRUE},
    {4, 0, R, D3DRS_ALPHATESTENABLE, TRUE},
    {5, 2, R, D3DRS_SRCBLEND, D3DBLEND_ONE},
    {5, 3, R, D3DRS_SRCBLEND, D3DBLEND_ZERO},
    {5, 4, R, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {6, 2, R, D3DRS_DESTBLEND, D3DBLEND_ONE},
    {6, 3, R, D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {6, 5, R, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {7, 1, T, D3DTSS_COLOROP, D3DTOP_DISABLE},
    {7, 12, T, D3DTSS_COLOROP, D3DTOP_MODULATE},
    {7, 13, T, D3DTSS_COLOROP, D3DTOP_SELECTARG1},
    {7, 14, T, D3DTSS_COLOROP, D3DTOP_SELECTARG2},
    {7, 16, T, D3DTSS_COLOROP, D3DTOP_BLENDFACTORALPHA},
    {8, 9, T, D3DTSS_COLORARG1, D3DTA_CURRENT},
    {8, 10, T, D3DTSS_COLORARG1, D3DTA_DIFFUSE},
    {8, 11, T, D3DTSS_COLORARG1, D3DTA_TEXTURE},
    {8, 15, T, D3DTSS_COLORARG1, D3DTA_TFACTOR},
    {9, 11, T, D3DTSS_COLORARG2, D3DTA_TEXTURE},
    {10, 12, T, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
    {11, 10, T, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE},
    {12, 9, T, D3DTSS_ALPHAARG2, D3DTA_CURRENT},
    {13, 6, R, D3DRS_CULLMODE, D3DCULL_NONE},
    {13, 7, R, D3DRS_CULLMODE, D3DCULL_CCW},
    {13, 8, R, D3DRS_CULLMODE, D3DCULL_CW},
    {14, 200, R, D3DRS_ALPHAREF, 200},
    {15, 17, R, D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
    {15, 18, R, D3DRS_ALPHAFUNC, D3DCMP_LESSEQUAL},
    {15, 19, R, D3DRS_ALPHAFUNC, D3DCMP_EQUAL},
    {15, 20, R, D3DRS_ALPHAFUNC, D3DCMP_GREATER},
    {15, 21, R, D3DRS_ALPHAFUNC, D3DCMP_NOTEQUAL},
    {15, 22, R, D3DRS_ALPHAFUNC, D3DCMP_LESS},
    {15, 23, R, D3DRS_ALPHAFUNC, D3DCMP_NEVER},
    {15, 24, R, D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {16, 0xFF102030, R, D3DRS_AMBIENT, 0xFF102030},
    {17, 0x80FFFFFF, R, D3DRS_TEXTUREFACTOR, 0x80FFFFFF},
    {18, 33, R, D3DRS_FILLMODE, D3DFILL_SOLID},
    {18, 34, R, D3DRS_FILLMODE, D3DFILL_WIREFRAME},
    {18, 35, R, D3DRS_FILLMODE, D3DFILL_POINT},
    {19, 36, R, D3DRS_SHADEMODE, D3DSHADE_FLAT},
    {19, 37, R, D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {20, 0, R, D3DRS_NORMALIZENORMALS, TRUE},
    {22, 25, S, D3DSAMP_MINFILTER, D3DTEXF_POINT},
    {22, 26, S, D3DSAMP_MINFILTER, D3DTEXF_LINEAR},
    {23, 26, S, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
    {24, 25, S, D3DSAMP_MIPFILTER, D3DTEXF_POINT},
    {26, 0, R, D3DRS_SPECULARENABLE, TRUE},
    {27, 1, R, D3DRS_DITHERENABLE, FALSE},
    {28, 27, S, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP},
    {28, 28, S, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP},
    {29, 28, S, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP},
    {30, 30, R, D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL},
    {30, 31, R, D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {30, 32, R, D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR2},
    {31, 31, R, D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1},
    {32, 32, R, D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {33, 30, R, D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
    {34, 1, T, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
    {34, 29, T, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2},
    {35, 0x1F, R, D3DRS_COLORWRITEENABLE,
     D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN | D3DCOLORWRITEENABLE_BLUE | D3DCOLORWRITEENABLE_ALPHA},
    {36, 0xFF808080, R, D3DRS_FOGCOLOR, 0xFF808080},
    {37, 0x3F800000, R, D3DRS_FOGSTART, 0x3F800000},
    {38, 0x42C80000, R, D3DRS_FOGEND, 0x42C80000},
    {39, 0, R, D3DRS_FOGENABLE, TRUE},
    {40, 0x3C23D70A, R, D3DRS_FOGDENSITY, 0x3C23D70A},
    {41, 38, R, D3DRS_FOGTABLEMODE, D3DFOG_NONE},
    {41, 39, R, D3DRS_FOGTABLEMODE, D3DFOG_EXP},
    {41, 40, R, D3DRS_FOGTABLEMODE, D3DFOG_EXP2},
    {41, 41, R, D3DRS_FOGTABLEMODE, D3DFOG_LINEAR},
    {42, 41, R, D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR},
};

// Each row is a complete lookup: state 5 with value 4 must give a render state, D3DRS_SRCBLEND,
// set to D3DBLEND_SRCALPHA. The meaning of a value depends on its state: 1 is FALSE for a switch
// such as lighting, but D3DTOP_DISABLE for a colour operation. Colours, the alpha reference and
// the fog distances must pass through unchanged.
TEST(Direct3DNames, EveryStateReachesTheDirect3DStateOfItsName) {
    for (const NamedCase& row : kNamed) {
        SCOPED_TRACE(testing::Message() << "state " << row.state << " value " << row.value);
        // A new object for each row, so no field can keep the answer of the row before.
        DeviceStateCall call;
        // Stops at an unmapped state, because the fields compared below would then mean nothing.
        ASSERT_TRUE(MapRenderState(row.state, row.value, call));
        EXPECT_EQ(row.target, call.target);
        EXPECT_EQ(row.deviceState, call.state);
        EXPECT_EQ(row.deviceValue, call.value);
    }
}

// Device calls as RecordingStateDevice writes them, from Direct3D names.
std::string RS(D3DRENDERSTATETYPE state, DWORD value) {
    // The text must match the recorder's letter for letter, since the test compares strings.
    // D3DRS_ALPHAREF is 24, so a reference of 8 becomes "RS 24=8".
    return "RS " + std::to_string(state) + "=" + std::to_string(value);
}
std::string TSS(int stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
    // The stage number follows TSS without a space: turning off the colour operation of stage 1
    // gives "TSS1 1=1", as D3DTSS_COLOROP and D3DTOP_DISABLE are both 1.
    return "TSS" + std::to_string(stage) + " " + std::to_string(state) + "=" + std::to_string(value);
}

// Comparing two of these checks the number of calls and their order as well as their text.
typedef std::vector<std::string> Calls;

// What every preset ends with: stage 1 off.
Calls StageOneOff() { return {TSS(1, D3DTSS_COLOROP, D3DTOP_DISABLE), TSS(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE)}; }

// The first list is taken by value and extended, so the shared constants passed in stay as they
// are.
Calls Join(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Texture times vertex colour, in colour and (for the blending presets) in alpha.
const Calls kModulateColour = {TSS(0, D3DTSS_COLOROP, D3DTOP_MODULATE), TSS(0, D3DTSS_COLORARG1, D3DTA_TEXTURE),
                               TSS(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE)};
// Kept apart from the colour part because preset 1 modulates colour but takes its alpha from the
// texture alone.
const Calls kModulateAlpha = {TSS(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), TSS(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE),
                              TSS(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE)};
// With greater-or-equal and a reference of 8, alpha 8 is kept and 7 is discarded. Presets 3 and 6
// both use this pair, at different places in their sequence.
const Calls kAlphaTest = {RS(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL), RS(D3DRS_ALPHAREF, 8)};

// The shape shared by presets 4, 5 and 7, which differ only in their two blend factors: four
// render states, six calls for stage 0 and two for stage 1, twelve in all.
Calls Blended(D3DBLEND source, D3DBLEND destination) {
    return Join(Join({RS(D3DRS_ALPHATESTENABLE, FALSE), RS(D3DRS_ALPHABLENDENABLE, TRUE), RS(D3DRS_SRCBLEND, source),
                      RS(D3DRS_DESTBLEND, destination)},
                     Join(kModulateColour, kModulateAlpha)),
                StageOneOff());
}

// The lists are exact, so an extra, missing or swapped call fails even where the final device
// state would be the same. Preset 3 sets the alpha test after the texture stages, while preset 6
// sets it before them; a change that moves those calls has to change the expected list too.
TEST(Direct3DNames, EachBlendPresetMakesItsDeviceCallsInOrder) {
    const struct {
        u32 preset;
        // The full expected log, in the order the device receives it.
        Calls calls;
    } presets[] = {
        {1, Join(Join({RS(D3DRS_ALPHATESTENABLE, FALSE), RS(D3DRS_ALPHABLENDENABLE, FALSE)}, kModulateColour),
                 Join({TSS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1), TSS(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE)},
                      StageOneOff()))},
        {2, Join({RS(D3DRS_ALPHATESTENABLE, FALSE), RS(D3DRS_ALPHABLENDENABLE, FALSE),
                  TSS(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1), TSS(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE),
                  TSS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1), TSS(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE)},
                 StageOneOff())},
        {3, Join(Join(Join({RS(D3DRS_ALPHATESTENABLE, TRUE), RS(D3DRS_ALPHABLENDENABLE, FALSE)}, kModulateColour),
                      Join(kModulateAlpha, StageOneOff())),
                 kAlphaTest)},
        {4, Blended(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA)},
        {5, Blended(D3DBLEND_ONE, D3DBLEND_ONE)},
        {6, Join(Join({RS(D3DRS_ALPHATESTENABLE, TRUE), RS(D3DRS_ALPHABLENDENABLE, TRUE),
                       RS(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), RS(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA)},
                      kAlphaTest),
                 Join(Join(kModulateColour, kModulateAlpha), StageOneOff()))},
        {7, Blended(D3DBLEND_SRCALPHA, D3DBLEND_ONE)},
    };
    for (const auto& row : presets) {
        SCOPED_TRACE(testing::Message() << "preset " << row.preset);
        // A new recorder and a new state object for each preset: the log holds this preset's calls
        // alone, and nothing remembered from an earlier preset can alter them.
        RecordingStateDevice device;
        CRenderStates states;
        // The device must be attached before the preset is set, or its calls would not reach the
        // recorder. As the whole log is compared, attaching must not write any call itself.
        states.SetDevice(&device);
        states.SetBlendPreset(row.preset);
        EXPECT_EQ(row.calls, device.calls);
    }
}

// Looking up each pair in both directions catches two formats mapped to the same partner, which a
// check in one direction could miss.
TEST(Direct3DNames, TheFormatMapPairsEachEngineFormatWithOneDirect3DFormatBothWays) {
    const struct {
        u32 engine;
        D3DFORMAT direct3d;
    } pairs[] = {
        {PF_P8, D3DFMT_P8},           {PF_A1R5G5B5, D3DFMT_A1R5G5B5}, {PF_X1R5G5B5, D3DFMT_X1R5G5B5},
        {PF_R5G6B5, D3DFMT_R5G6B5},   {PF_R8G8B8, D3DFMT_R8G8B8},     {PF_X8R8G8B8, D3DFMT_X8R8G8B8},
        {PF_A8R8G8B8, D3DFMT_A8R8G8B8}, {PF_A8, D3DFMT_A8},           {PF_A4R4G4B4, D3DFMT_A4R4G4B4},
    };
    // Must exist before the first lookup, so that it catches every message the lookups below
    // report.
    CaptureMonitor monitor;
    for (const auto& pair : pairs) {
        EXPECT_EQ(pair.direct3d, D3DFormatOf(pair.engine)) << pair.engine;
        EXPECT_EQ(pair.engine, PixelFormatOf(pair.direct3d)) << pair.engine;
    }
    // Lookups that find a partner must be silent. This also sets the count to zero for the total
    // at the end.
    EXPECT_TRUE(monitor.Texts().empty());
    // Formats on one side only have no partner, and say so.
    for (u32 engine : {u32(PF_Unknown), u32(PF_P4), u32(PF_P1), u32(PF_P2), 10u})
        EXPECT_EQ(D3DFMT_UNKNOWN, D3DFormatOf(engine)) << engine;
    // The engine side answers 0 for no partner. D3DFMT_UNKNOWN is among the inputs, so asking for
    // the partner of "unknown" counts as a failed lookup too.
    for (D3DFORMAT format : {D3DFMT_UNKNOWN, D3DFMT_X4R4G4B4, D3DFMT_A2R10G10B10, D3DFMT_D16})
        EXPECT_EQ(0u, PixelFormatOf(format)) << format;
    // Five engine formats and four Direct3D formats failed above, which makes nine messages if
    // each failure reports once.
    EXPECT_EQ(9u, monitor.Texts().size());
}

} // namespace
