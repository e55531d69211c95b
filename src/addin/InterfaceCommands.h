// The add-in's commands that reach the editing component rather than the slides: the interface
// language, the translation sequence dialog, help and the about box. The component is reached
// as any automation client reaches it, by class name and member name.
#pragma once
#include <cstdint>
#include <string>

namespace addin {

// Stores the interface language (0 English, 1 French, 2 German, 4 Spanish) where the component
// reads it and has the component rebuild its menu and toolbars in it.
void SetInterfaceLanguage(int32_t language);
// Shows the component's translation sequence dialog.
void ShowTranslationSequenceBox();
// The help file of the stored interface language: PelorinPPT<locale>.hlp in the component's
// directory, the parent of the add-in file's own directory.
std::string HelpFileFor(const std::string& addInFile);
void ShowHelp(const std::string& addInFile);
// The about box: product, version and where the add-in was loaded from.
void ShowAboutBox(const std::string& addInFile);

inline constexpr const char* kProductTitle = "VESKAR Pelorin for PowerPoint";
inline constexpr const char* kVersion = "1.0";

}  // namespace addin
