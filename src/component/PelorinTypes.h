// The error and language codes of the component's type library.
#pragma once
#include <cstdint>

namespace component {

enum PelorinError : int32_t {
    PLR_Err_OK = 0,
    PLR_Err_NoCorvane = 1,
    PLR_Err_NoMemoryOpen = 2,
    PLR_Err_NoWritePermission = 3,
    PLR_Err_NoPowerPoint = 4,
    PLR_Err_NoPresentation = 5,
    PLR_Err_NoSlides = 6,
    PLR_Err_NoText = 7,
    PLR_Err_InternalError = 8,
    PLR_EndOfSequence = 9,
};

enum LangIDs : int32_t {
    LANG_ENGLISH = 0,
    LANG_FRENCH = 1,
    LANG_GERMAN = 2,
    LANG_JAPANESE = 3,
    LANG_SPANISH = 4,
};

}  // namespace component
