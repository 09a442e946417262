# Installing like a desktop program: `cmake --install build --prefix P` puts
# the executable in P/bin, the desktop entry (its Exec naming the installed
# executable, its icon by name) in P/share/applications and the icon at each
# size in P/share/icons/hicolor/<size>/apps, and the presenter in
# P/lib/.../glimmora. The installed executable needs nothing from the build
# folder: the page and the icon are compiled in.
include(GNUInstallDirs)

# The identity, read from the compiled-in configuration so it is written once.
file(STRINGS "${CMAKE_SOURCE_DIR}/native/config/app_config.h" identity_lines REGEX "k(ProductName|Identifier|Description) = ")
foreach(key ProductName Identifier Description)
  foreach(line IN LISTS identity_lines)
    if(line MATCHES "k${key} = \"([^\"]+)\"")
      set(GLIMMORA_${key} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT GLIMMORA_${key})
    message(FATAL_ERROR "k${key} not found in native/config/app_config.h")
  endif()
endforeach()

# Build-time generator: the icon at the theme's sizes, from the one PNG.
pkg_check_modules(GDK_PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
add_executable(scale_icon native/tools/scale_icon.cpp)
target_compile_options(scale_icon PRIVATE ${GLIMMORA_WARNINGS})
target_link_libraries(scale_icon PRIVATE PkgConfig::GDK_PIXBUF)
set(GLIMMORA_ICON_SOURCE "${CMAKE_SOURCE_DIR}/native/config/icons/icon.png")
set(GLIMMORA_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_files)
foreach(size IN LISTS GLIMMORA_ICON_SIZES)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}")
  set(out "${dir}/${GLIMMORA_Identifier}.png")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND scale_icon "${GLIMMORA_ICON_SOURCE}" ${size} "${out}"
    DEPENDS scale_icon "${GLIMMORA_ICON_SOURCE}"
    COMMENT "Icon at ${size} px"
    VERBATIM)
  list(APPEND icon_files "${out}")
  install(FILES "${out}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(glimmora_icons ALL DEPENDS ${icon_files})

install(TARGETS glimmora RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The presenter, where the installed executable looks for it (its library
# folder, reached from bin/; see CMakeLists.txt).
install(TARGETS glimmora_presenter LIBRARY DESTINATION "${GLIMMORA_PRESENTER_DIR}")

# The desktop entry is written at install time, when the prefix is known
# (--prefix may differ from the configured one).
install(CODE "
  set(GLIMMORA_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/native/config/desktop_entry.in\")
  set(GLIMMORA_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(GLIMMORA_APPS_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")
  set(GLIMMORA_APP_ID \"${GLIMMORA_Identifier}\")
  set(GLIMMORA_PRODUCT \"${GLIMMORA_ProductName}\")
  set(GLIMMORA_DESCRIPTION \"${GLIMMORA_Description}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/desktop_entry.cmake\")
")
