/*
 * Builds the singleton base's messages by joining fixed fragments with the names the caller passes
 * in. Nothing is logged here: each function returns a new string and the caller chooses the
 * severity.
 */
#include "core/singleton/singleton_log.h"

namespace Corvane::Core::Runtime::Singleton::detail {

namespace {
// The result owns its characters, so the joined views need to live only for the call.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}
}  // namespace

std::string NoAttributeText(std::string_view n) {
    return Join(
        {n, "class does not have SingletonAttribute ! Please add SingletonAttribute for ", n});
}

std::string NoTemplateNameText(std::string_view n) {
    return Join({"Cannot find prefab of ", n});
}

std::string TemplateMissingText(std::string_view n) {
    return Join({"Cannot find prefab of ", n, "! Put prefab of", n, " into Resources folder"});
}

std::string DuplicatesText(std::string_view n) {
    return Join({"There is more than one instance of Singleton of type \"", n,
                 "\". Keeping the first. Destroying the others."});
}

// Both parameters are string views, so swapped arguments would still compile: template first,
// class second.
std::string TemplateWithoutComponentText(std::string_view objectTemplate, std::string_view n) {
    return Join(
        {"Prefab ", objectTemplate, " has no component ", n, ": the singleton stays empty"});
}

}  // namespace Corvane::Core::Runtime::Singleton::detail
