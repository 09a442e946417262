// The compiled-in identity of the application and its one window. Nothing
// here is read at run time or depends on the machine.
#pragma once

namespace glimmora::config {

inline constexpr const char* kProductName = "Glimmora";
inline constexpr const char* kVersion = "0.3.1";
inline constexpr const char* kIdentifier = "com.glimmora.desktop";
inline constexpr const char* kDescription = "Pixel-art slimes that live on your desktop";

inline constexpr const char* kMainWindowLabel = "main";
inline constexpr const char* kMainWindowPage = "index.html";
inline constexpr int kMainWindowWidth = 480;   // logical px, until setup covers the desktop
inline constexpr int kMainWindowHeight = 140;

// The custom scheme and host the page is served from.
inline constexpr const char* kPageScheme = "app";
inline constexpr const char* kPageOrigin = "app://localhost";

// Path of the application icon inside the embedded icon table.
inline constexpr const char* kIconPath = "/icon.png";

}  // namespace glimmora::config
