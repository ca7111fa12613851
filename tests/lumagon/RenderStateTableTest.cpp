/*
 * Checks the translation of the renderer's own state and value codes into Direct3D ones, without a
 * device. Each pair goes through MapRenderState, which answers whether the pair is supported and
 * fills a DeviceStateCall with the kind of target, the device state and the device value. One test
 * runs a table of pairs that must map, the other a list of pairs that must be refused.
 */
#include "quellax/lumagon/RenderStateTable.h"
#include <gtest/gtest.h>

namespace {

// One input pair and the call it must become. The value codes are shared between states, but each
// state accepts only some of them: code 26 becomes 2 for the sampler states 22 and 23, while 27 is
// refused for state 22. On/off states read 0 as on and 1 as off, so {0, 0} gives 1 and {0, 1}
// gives 0. Colours and plain numbers pass through unchanged, except that state 35 keeps just the
// low four bits, 0x1F becoming 0xF.
struct MappingCase {
    u32 state, value;
    StateTarget target;
    u32 deviceState, deviceValue;
};

// At least one row of every state code, and every entry of the shared value lists.
const MappingCase kMapped[] = {
    {0, 0, StateTarget::Render, 7, 1},      {0, 1, StateTarget::Render, 7, 0},
    {1, 0, StateTarget::Render, 14, 1},     {2, 1, StateTarget::Render, 137, 0},
    {3, 0, StateTarget::Render, 27, 1},     {4, 0, StateTarget::Render, 15, 1},
    {5, 2, StateTarget::Render, 19, 2},     {5, 3, StateTarget::Render, 19, 1},
    {5, 4, StateTarget::Render, 19, 5},     {6, 2, StateTarget::Render, 20, 2},
    {6, 3, StateTarget::Render, 20, 1},     {6, 5, StateTarget::Render, 20, 6},
    {7, 1, StateTarget::Stage, 1, 1},       {7, 12, StateTarget::Stage, 1, 4},
    {7, 13, StateTarget::Stage, 1, 2},      {7, 14, StateTarget::Stage, 1, 3},
    {7, 16, StateTarget::Stage, 1, 14},     {8, 9, StateTarget::Stage, 2, 1},
    {8, 10, StateTarget::Stage, 2, 0},      {8, 11, StateTarget::Stage, 2, 2},
    {8, 15, StateTarget::Stage, 2, 3},      {9, 11, StateTarget::Stage, 3, 2},
    {10, 12, StateTarget::Stage, 4, 4},     {11, 10, StateTarget::Stage, 5, 0},
    {12, 9, StateTarget::Stage, 6, 1},      {13, 6, StateTarget::Render, 22, 1},
    {13, 7, StateTarget::Render, 22, 3},    {13, 8, StateTarget::Render, 22, 2},
    {14, 200, StateTarget::Render, 24, 200}, {15, 17, StateTarget::Render, 25, 7},
    {15, 18, StateTarget::Render, 25, 4},   {15, 19, StateTarget::Render, 25, 3},
    {15, 20, StateTarget::Render, 25, 5},   {15, 21, StateTarget::Render, 25, 6},
    {15, 22, StateTarget::Render, 25, 2},   {15, 23, StateTarget::Render, 25, 1},
    {15, 24, StateTarget::Render, 25, 8},   {16, 0xFF102030, StateTarget::Render, 139, 0xFF102030},
    {17, 0x80FFFFFF, StateTarget::Render, 60, 0x80FFFFFF}, {18, 33, StateTarget::Render, 8, 3},
    {18, 34, StateTarget::Render, 8, 2},    {18, 35, StateTarget::Render, 8, 1},
    {19, 36, StateTarget::Render, 9, 1},    {19, 37, StateTarget::Render, 9, 2},
    {20, 0, StateTarget::Render, 143, 1},   {21, 0x12345678, StateTarget::ClearColour, 0, 0x12345678},
    {22, 25, StateTarget::Sampler, 6, 1},   {22, 26, StateTarget::Sampler, 6, 2},
    {23, 26, StateTarget::Sampler, 5, 2},   {24, 25, StateTarget::Sampler, 7, 1},
    {25, 0, StateTarget::Light, 0, 1},      {25, 1, StateTarget::Light, 0, 0},
    {26, 0, StateTarget::Render, 29, 1},    {27, 1, StateTarget::Render, 26, 0},
    {28, 27, StateTarget::Sampler, 1, 1},   {28, 28, StateTarget::Sampler, 1, 3},
    {29, 28, StateTarget::Sampler, 2, 3},   {30, 30, StateTarget::Render, 145, 0},
    {30, 31, StateTarget::Render, 145, 1},  {30, 32, StateTarget::Render, 145, 2},
    {31, 31, StateTarget::Render, 147, 1},  {32, 32, StateTarget::Render, 146, 2},
    {33, 30, StateTarget::Render, 148, 0},  {34, 1, StateTarget::Stage, 24, 0},
    {34, 29, StateTarget::Stage, 24, 2},    {35, 0x1F, StateTarget::Render, 168, 0xF},
    {36, 0xFF808080, StateTarget::Render, 34, 0xFF808080}, {37, 0x3F800000, StateTarget::Render, 36, 0x3F800000},
    {38, 0x42C80000, StateTarget::Render, 37, 0x42C80000}, {39, 0, StateTarget::Render, 28, 1},
    {40, 0x3C23D70A, StateTarget::Render, 38, 0x3C23D70A}, {41, 38, StateTarget::Render, 35, 0},
    {41, 39, StateTarget::Render, 35, 1},   {41, 40, StateTarget::Render, 35, 2},
    {41, 41, StateTarget::Render, 35, 3},   {42, 41, StateTarget::Render, 140, 3},
};

TEST(RenderStateTable, EveryStateReachesItsDirect3DTarget) {
    for (const MappingCase& row : kMapped) {
        SCOPED_TRACE(testing::Message() << "state " << row.state << " value " << row.value);
        // A new call for each row, so that values left by the row before cannot satisfy the
        // checks.
        DeviceStateCall call;
        // An unsupported pair leaves nothing to compare, so the test stops here. The comparisons
        // below let the loop go on and report every row that differs.
        ASSERT_TRUE(MapRenderState(row.state, row.value, call));
        EXPECT_EQ(row.target, call.target);
        EXPECT_EQ(row.deviceState, call.state);
        EXPECT_EQ(row.deviceValue, call.value);
    }
}

// Most of these values are valid for some other state, which shows that the check is made per
// state and not on the value alone. State 43 is one past the highest code in the table above, and
// 0xFFFFFFFF would run far past the end of any array indexed by it.
TEST(RenderStateTable, ValuesAStateDoesNotTakeAndUnknownStatesAreUnsupported) {
    const u32 unsupported[][2] = {
        {5, 5},  // inverse source alpha is a destination blend only
        {6, 4},  // source alpha is a source blend only
        {13, 9}, // "current" is no cull mode
        {0, 2},  {7, 11}, {8, 12}, {15, 16}, {22, 27}, {25, 2}, {34, 0}, {41, 37},
        {43, 0}, {0xFFFFFFFF, 0},
    };
    for (const auto& pair : unsupported) {
        SCOPED_TRACE(testing::Message() << "state " << pair[0] << " value " << pair[1]);
        DeviceStateCall call;
        // 99 marks the call beforehand: a refused pair must leave the caller's state field as it
        // was.
        call.state = 99;
        EXPECT_FALSE(MapRenderState(pair[0], pair[1], call));
        EXPECT_EQ(99u, call.state);
    }
}

} // namespace
