// The XML namespaces of the XLIFF versions the add-in writes and reads back.
#pragma once

namespace addin {

inline constexpr const char* kXliff12Namespace = "urn:oasis:names:tc:xliff:document:1.2";
inline constexpr const char* kXliff20Namespace = "urn:oasis:names:tc:xliff:document:2.0";  // also 2.1's

}  // namespace addin
