// IsNullOrEmpty, the dotted type names of the framework's log lines, AutoReferencer.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/utils/auto_referencer.h"
#include "core/utils/ilist_extensions.h"
#include "core/utils/type_name.h"
#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/templates.h"

using Corvane::Core::Runtime::Extensions::IsNullOrEmpty;
using Corvane::Core::Runtime::Utils::FullTypeName;

// Checks a list test that accepts pointers and optionals, a type-name function and a component
// base class, each apart from the others. The empty types here are input for the name test, one
// for each depth: no namespace, inside a namespace, and inside another class.
struct GlobalThing {};
namespace Game::Parts {
struct Outer {
    struct Inner {};
};
}  // namespace Game::Parts

TEST(IsNullOrEmpty, MissingAndEmptyListsAreEmptyAListWithANullElementIsNot) {
    std::vector<int*> empty;
    std::vector<int*> holdingNull{nullptr};
    const std::vector<int*>* missing = nullptr;
    EXPECT_TRUE(IsNullOrEmpty(missing));
    EXPECT_TRUE(IsNullOrEmpty(&empty));
    // The length decides, not the contents: one null element still makes a list of size 1.
    EXPECT_FALSE(IsNullOrEmpty(&holdingNull));

    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::vector<int*>>{}));
    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::vector<int*>>{empty}));
    EXPECT_FALSE(IsNullOrEmpty(std::optional<std::vector<int*>>{holdingNull}));
}

TEST(FullTypeName, IsTheNamespaceQualifiedNameWithDots) {
    EXPECT_EQ(FullTypeName<GlobalThing>(), "GlobalThing");
    EXPECT_EQ(FullTypeName<Game::Parts::Outer>(), "Game.Parts.Outer");
    EXPECT_EQ(FullTypeName<Game::Parts::Outer::Inner>(), "Game.Parts.Outer.Inner");
}

// Hands its own type to the base as the template argument, so the base can work with the derived
// class.
struct Referencing : Corvane::Core::Runtime::Utils::AutoReferencer<Referencing> {
    int value = 0;
};

TEST(AutoReferencer, ADerivedClassIsACompleteComponentThatCopiesItself) {
    Engine::Application app;
    Engine::SceneObject& prefab = Engine::Templates::Create("Referencing");
    // 7 differs from the default 0, so a freshly made component in place of a copy would fail
    // below.
    prefab.AddComponent<Referencing>().value = 7;
    Engine::SceneObject& copy = Engine::Instantiate(prefab);
    ASSERT_NE(copy.GetComponent<Referencing>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Referencing>()->value, 7);
    Engine::Templates::Remove("Referencing");
}
