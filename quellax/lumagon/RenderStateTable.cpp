#include "RenderStateTable.h"
#include <cstddef>

namespace {

// One accepted engine value and the device value it becomes.
struct ValuePair {
    u32 engine;
    u32 device;
};

// The value vocabulary's subsets, one per kind of state.
const ValuePair kOnOff[] = {{0, 1}, {1, 0}};
const ValuePair kSourceBlend[] = {{2, 2}, {3, 1}, {4, 5}};
const ValuePair kDestinationBlend[] = {{2, 2}, {3, 1}, {5, 6}};
const ValuePair kTextureOperation[] = {{1, 1}, {12, 4}, {13, 2}, {14, 3}, {16, 14}};
const ValuePair kTextureArgument[] = {{9, 1}, {10, 0}, {11, 2}, {15, 3}};
const ValuePair kCullMode[] = {{6, 1}, {7, 3}, {8, 2}};
const ValuePair kCompare[] = {{17, 7}, {18, 4}, {19, 3}, {20, 5}, {21, 6}, {22, 2}, {23, 1}, {24, 8}};
const ValuePair kFillMode[] = {{33, 3}, {34, 2}, {35, 1}};
const ValuePair kShadeMode[] = {{36, 1}, {37, 2}};
const ValuePair kFilter[] = {{25, 1}, {26, 2}};
const ValuePair kAddress[] = {{27, 1}, {28, 3}};
const ValuePair kMaterialSource[] = {{30, 0}, {31, 1}, {32, 2}};
const ValuePair kTextureTransform[] = {{1, 0}, {29, 2}};
const ValuePair kFogMode[] = {{38, 0}, {39, 1}, {40, 2}, {41, 3}};

enum class ValueKind : u8 {
    Listed,       // one of the pairs of the row's list
    Unchanged,    // a number or colour passed as it is
    LowFourBits,  // a number of which the low four bits are passed
};

struct StateRow {
    StateTarget target;
    u32 deviceState;
    ValueKind kind;
    const ValuePair* values;
    std::size_t valueCount;
};

#define LISTED(target, state, list) {StateTarget::target, state, ValueKind::Listed, list, sizeof(list) / sizeof(list[0])}
#define NUMBER(target, state) {StateTarget::target, state, ValueKind::Unchanged, nullptr, 0}

// Indexed by the engine's state code.
const StateRow kStates[] = {
    LISTED(Render, 7, kOnOff),                 //  0 depth test: ZENABLE
    LISTED(Render, 14, kOnOff),                //  1 depth write: ZWRITEENABLE
    LISTED(Render, 137, kOnOff),               //  2 lighting: LIGHTING
    LISTED(Render, 27, kOnOff),                //  3 alpha blending: ALPHABLENDENABLE
    LISTED(Render, 15, kOnOff),                //  4 alpha test: ALPHATESTENABLE
    LISTED(Render, 19, kSourceBlend),          //  5 source blend: SRCBLEND
    LISTED(Render, 20, kDestinationBlend),     //  6 destination blend: DESTBLEND
    LISTED(Stage, 1, kTextureOperation),       //  7 colour operation: COLOROP
    LISTED(Stage, 2, kTextureArgument),        //  8 colour argument 1: COLORARG1
    LISTED(Stage, 3, kTextureArgument),        //  9 colour argument 2: COLORARG2
    LISTED(Stage, 4, kTextureOperation),       // 10 alpha operation: ALPHAOP
    LISTED(Stage, 5, kTextureArgument),        // 11 alpha argument 1: ALPHAARG1
    LISTED(Stage, 6, kTextureArgument),        // 12 alpha argument 2: ALPHAARG2
    LISTED(Render, 22, kCullMode),             // 13 cull mode: CULLMODE
    NUMBER(Render, 24),                        // 14 alpha reference: ALPHAREF
    LISTED(Render, 25, kCompare),              // 15 alpha function: ALPHAFUNC
    NUMBER(Render, 139),                       // 16 ambient colour: AMBIENT
    NUMBER(Render, 60),                        // 17 texture factor: TEXTUREFACTOR
    LISTED(Render, 8, kFillMode),              // 18 fill mode: FILLMODE
    LISTED(Render, 9, kShadeMode),             // 19 shade mode: SHADEMODE
    LISTED(Render, 143, kOnOff),               // 20 normalise normals: NORMALIZENORMALS
    NUMBER(ClearColour, 0),                    // 21 clear colour
    LISTED(Sampler, 6, kFilter),               // 22 minification filter: MINFILTER
    LISTED(Sampler, 5, kFilter),               // 23 magnification filter: MAGFILTER
    LISTED(Sampler, 7, kFilter),               // 24 mip filter: MIPFILTER
    LISTED(Light, 0, kOnOff),                  // 25 light switch
    LISTED(Render, 29, kOnOff),                // 26 specular highlights: SPECULARENABLE
    LISTED(Render, 26, kOnOff),                // 27 dithering: DITHERENABLE
    LISTED(Sampler, 1, kAddress),              // 28 addressing U: ADDRESSU
    LISTED(Sampler, 2, kAddress),              // 29 addressing V: ADDRESSV
    LISTED(Render, 145, kMaterialSource),      // 30 diffuse material source
    LISTED(Render, 147, kMaterialSource),      // 31 ambient material source
    LISTED(Render, 146, kMaterialSource),      // 32 specular material source
    LISTED(Render, 148, kMaterialSource),      // 33 emissive material source
    LISTED(Stage, 24, kTextureTransform),      // 34 texture transform: TEXTURETRANSFORMFLAGS
    {StateTarget::Render, 168, ValueKind::LowFourBits, nullptr, 0}, // 35 colour write mask
    NUMBER(Render, 34),                        // 36 fog colour: FOGCOLOR
    NUMBER(Render, 36),                        // 37 fog start (float bits): FOGSTART
    NUMBER(Render, 37),                        // 38 fog end (float bits): FOGEND
    LISTED(Render, 28, kOnOff),                // 39 fog: FOGENABLE
    NUMBER(Render, 38),                        // 40 fog density (float bits): FOGDENSITY
    LISTED(Render, 35, kFogMode),              // 41 fog table mode: FOGTABLEMODE
    LISTED(Render, 140, kFogMode),             // 42 fog vertex mode: FOGVERTEXMODE
};

#undef LISTED
#undef NUMBER

} // namespace

bool MapRenderState(u32 state, u32 value, DeviceStateCall& out) {
    if (state >= sizeof(kStates) / sizeof(kStates[0])) return false;
    const StateRow& row = kStates[state];
    u32 deviceValue = value;
    switch (row.kind) {
    case ValueKind::Unchanged:
        break;
    case ValueKind::LowFourBits:
        deviceValue = value & 0xF;
        break;
    case ValueKind::Listed: {
        std::size_t i = 0;
        while (i < row.valueCount && row.values[i].engine != value) ++i;
        if (i == row.valueCount) return false;
        deviceValue = row.values[i].device;
        break;
    }
    }
    out.target = row.target;
    out.state = row.deviceState;
    out.value = deviceValue;
    return true;
}
