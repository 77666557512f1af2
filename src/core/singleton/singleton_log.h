#pragma once
// The fixed log lines of the singleton base. Players never see them; level designers do, and
// they search for them, so the texts stay exactly as they are (spacing included).

#include <string>
#include <string_view>

namespace Corvane::Core::Runtime::Singleton::detail {

std::string NoAttributeText(std::string_view fullName);
std::string NoTemplateNameText(std::string_view fullName);
std::string TemplateMissingText(std::string_view fullName);
std::string DuplicatesText(std::string_view fullName);
std::string TemplateWithoutComponentText(std::string_view objectTemplate,
                                         std::string_view fullName);

}  // namespace Corvane::Core::Runtime::Singleton::detail
