// Creating objects and attaching to running servers by class name.
#pragma once
#include <string>

#include "automation/Object.h"

namespace automation {

// Creates a new object of the class: from a factory the process registered itself, else
// through the class store (an in-process server's library is loaded and asked through
// DllGetClassObject). Error 429 when the class cannot be created.
Ref<Object> CreateObject(const std::string& progId);
// Attaches to the running server of the class, never starting one. Error 429 when nothing
// runs under that name.
Ref<Object> GetObject(const std::string& progId);

// The C signatures of the entry points an in-process server exports.
using DllGetClassObjectFn = int32_t (*)(const void* clsid, const void* iid, void** factory);
using DllEntryFn = int32_t (*)();

}  // namespace automation
