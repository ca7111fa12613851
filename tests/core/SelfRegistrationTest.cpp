/*
 * Creates an object by class name from GetClassRegistry(), although nothing here registers that
 * class.
 */
#include "quellax/core/ClassRegistry.h"
#include <gtest/gtest.h>
#include <memory>

TEST(SelfRegistration, ClassRegisteredInALibraryIsSeen) {
    std::unique_ptr<IObject> object(CreateObject(GetClassRegistry(), "RegisteredFixture"));
    ASSERT_NE(nullptr, object);
    EXPECT_EQ("RegisteredFixture", object->name);
}
