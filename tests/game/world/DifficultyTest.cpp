// The difficulty record and the hostile shots' strength factor.
#include "Difficulty.h"
#include <gtest/gtest.h>

namespace {

TEST(DifficultyTest, StartsAtNormalWithTheHardestSpread) {
    DifficultySettings settings;
    EXPECT_EQ(settings.level, 2);
    EXPECT_EQ(settings.aimErrorSpread, 1.0f);
}

TEST(DifficultyTest, SetStoresTheLevelAndOnlyKnownLevelsChangeTheSpread) {
    struct Case {
        s32 level;
        f32 spread;
    };
    // Applied in order: an unknown level keeps the spread the level before left.
    const Case cases[] = {{0, 1}, {3, 4}, {1, 1}, {4, 8}, {5, 8}, {2, 2}, {-1, 2}};
    DifficultySettings settings;
    for (const Case& c : cases) {
        settings.Set(c.level);
        EXPECT_EQ(settings.level, c.level);
        EXPECT_EQ(settings.aimErrorSpread, c.spread) << c.level;
    }
}

TEST(DifficultyTest, ShotStrengthFactorByLevel) {
    const std::pair<s32, f32> cases[] = {{0, 1.3f}, {1, 1.0f}, {2, 0.8f}, {3, 0.4f}, {4, 0.3f}, {5, 1.0f}, {-1, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ShotStrengthFactor(c.first), c.second) << c.first;
}

} // namespace
