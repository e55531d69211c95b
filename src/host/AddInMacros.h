// The presentation add-in as the host integration addresses it: its name in the program's
// add-in list, its file below the component's directory, and the full names of the macros that
// the menus, the toolbars and the automation members run.
#pragma once
#include <string>

namespace host {

// The add-in's name in the add-in list and its macro project's name.
inline constexpr const char* kAddInName = "Pelorin";
// The source of every error the whole-presentation members raise or pass on.
inline constexpr const char* kErrorSource = "Pelorin";
// Below the component's directory.
inline constexpr const char* kAddInFile = "/Templates/Pelorin.ppa";

std::string AddInFilePath();

// Full macro names: project "!" module "." macro.
namespace macro {
inline constexpr const char* Open = "Pelorin!modMain.PPWinOpen";
inline constexpr const char* OpenGet = "Pelorin!modMain.PPWinOpenGet";
inline constexpr const char* OpenLastEdit = "Pelorin!modMain.PPWinOpenLastEdit";
inline constexpr const char* ShowTSBox = "Pelorin!modMain.PPWinShowTSBox";
inline constexpr const char* Analyse = "Pelorin!modMain.PPWinAnalyse";
inline constexpr const char* ExtractText = "Pelorin!modMain.PPWinExtractText";
inline constexpr const char* ExtractTextSilent = "Pelorin!modMain.PPWinExtractTextSilent";
inline constexpr const char* CleanUp = "Pelorin!modMain.PPWinCleanUp";
inline constexpr const char* CleanupSilent = "Pelorin!modMain.PPWinCleanupSilent";
inline constexpr const char* ShowHelp = "Pelorin!modMain.PPWinShowHelp";
inline constexpr const char* ShowAboutBox = "Pelorin!modMain.PPWinShowAboutBox";
inline constexpr const char* SetLanguageEnglish = "Pelorin!modMain.PPWinSetLanguageEnglish";
inline constexpr const char* SetLanguageSpanish = "Pelorin!modMain.PPWinSetLanguageSpanish";
inline constexpr const char* SetLanguageFrench = "Pelorin!modMain.PPWinSetLanguageFrench";
inline constexpr const char* SetLanguageGerman = "Pelorin!modMain.PPWinSetLanguageGerman";
inline constexpr const char* ApplyDntSelection = "Pelorin!modMain.ApplyDntSelection";
inline constexpr const char* RemoveDntSelection = "Pelorin!modMain.RemoveDntSelection";
inline constexpr const char* PresentationStats = "Pelorin!modPresentationStatsMR.PresentationStats";
}  // namespace macro

}  // namespace host
