#pragma once
// The application's identity settings: the version shown and compared against the required client
// version, the product name and the store identifier. Build-time settings kept in this one place.
#include <string_view>

namespace engine::ApplicationInfo {

inline constexpr std::string_view VERSION = "1.0.0";
inline constexpr std::string_view PRODUCT_NAME = "GoStop";
inline constexpr std::string_view IDENTIFIER = "com.zendra.gostop";

}  // namespace engine::ApplicationInfo
