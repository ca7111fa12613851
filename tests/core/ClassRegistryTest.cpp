/*
 * Registers creation functions under class names and checks which one a later lookup runs. The
 * functions label their objects, so the name of the created object tells which function was
 * called.
 */
#include "quellax/core/ClassRegistry.h"
#include <gtest/gtest.h>

namespace {

struct Named : IObject {
    explicit Named(const char* label) { name = label; }
    IObject* Clone() const override { return new Named(*this); }
};

IObject* CreateFirst() { return new Named("first"); }
IObject* CreateSecond() { return new Named("second"); }
IObject* CreateNothing() { return nullptr; }

std::string CreatedName(CClassRegistry& registry, const char* className) {
    // The caller owns the created object; its name is copied out before the delete, and "(null)"
    // stands for no object.
    IObject* object = CreateObject(registry, className);
    std::string name = object ? object->name : "(null)";
    delete object;
    return name;
}

TEST(ClassRegistry, OverwriteDecidesWhichFunctionStays) {
    CClassRegistry registry;
    EXPECT_TRUE(RegisterClass(registry, "GSShip", CreateFirst, false));
    EXPECT_FALSE(RegisterClass(registry, "GSShip", CreateSecond, false));
    EXPECT_EQ("first", CreatedName(registry, "GSShip"));
    EXPECT_TRUE(RegisterClass(registry, "GSShip", CreateSecond, true));
    EXPECT_EQ("second", CreatedName(registry, "GSShip"));
}

TEST(ClassRegistry, NamesMatchExactly) {
    CClassRegistry registry;
    RegisterClass(registry, "GSShip", CreateFirst, true);
    RegisterClass(registry, "Empty", CreateNothing, true);
    for (const char* text : {"GSShip( NoShutter=1 )", "gsship", "GSShip ", "", "GSMenu"})
        EXPECT_EQ("(null)", CreatedName(registry, text)) << '"' << text << '"';
    // A registered function that returns null looks to the caller just like an unknown name.
    EXPECT_EQ("(null)", CreatedName(registry, "Empty"));
}

} // namespace
