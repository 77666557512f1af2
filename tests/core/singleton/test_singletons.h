#pragma once
// Singleton classes for the tests. They live in the global namespace (or a named one) because
// their full names appear in the log lines under test.

#include <string>
#include <vector>

#include "core/singleton/serialized_singleton.h"
#include "core/singleton/singleton.h"
#include "engine/scene/scene_object.h"

namespace SingletonTests {
// Every Init, as "<scene object name>.Init", in call order.
inline std::vector<std::string> initJournal;
}  // namespace SingletonTests

// A singleton that counts its Init calls per copy.
template <class Self, template <class> class Base = Corvane::Core::Runtime::Singleton::Singleton>
class CountedSingleton : public Base<Self> {
public:
    int inits = 0;
    void Init() override {
        ++inits;
        SingletonTests::initJournal.push_back(this->GetSceneObject().name + ".Init");
    }
};

// No attribute: must be placed in the scene.
class PlacedManager : public CountedSingleton<PlacedManager> {};
class LonelyManager : public CountedSingleton<LonelyManager> {};

// An attribute with no template name, and a log name of its own.
class NamelessManager : public CountedSingleton<NamelessManager> {
public:
    static constexpr Corvane::Core::Runtime::Singleton::SingletonAttribute kSingletonAttribute{
        "", false};
    static constexpr std::string_view kFullName = "Game.Custom.Nameless";
};

namespace Rr::Managers {
// A template name the registry does not hold.
class MissingPrefabManager : public CountedSingleton<MissingPrefabManager> {
public:
    static constexpr Corvane::Core::Runtime::Singleton::SingletonAttribute kSingletonAttribute{
        "NoSuchPrefab", false};
};
}  // namespace Rr::Managers

// Created from the template "TestUpdateManager" when missing, and kept across scene loads.
class TemplatedManager : public CountedSingleton<TemplatedManager> {
public:
    static constexpr Corvane::Core::Runtime::Singleton::SingletonAttribute kSingletonAttribute{
        "TestUpdateManager", true};
    std::string nameAtInit;
    void Init() override {
        nameAtInit = GetSceneObject().name;
        CountedSingleton::Init();
    }
};

// The attribute sits on an intermediate base; the class inherits it.
template <class Self>
class KeptBase : public CountedSingleton<Self> {
public:
    static constexpr Corvane::Core::Runtime::Singleton::SingletonAttribute kSingletonAttribute{
        "KeptManagerPrefab", true};
};
class KeptManager : public KeptBase<KeptManager> {};

class SerializedManager
    : public CountedSingleton<SerializedManager,
                              Corvane::Core::Runtime::Singleton::SerializedSingleton> {};
