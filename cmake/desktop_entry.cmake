# Run by `cmake --install`: writes the desktop entry for the prefix being
# installed to. Exec names the installed executable by its absolute path, so
# the entry works whether or not P/bin is on the PATH.
foreach(var GLIMMORA_DESKTOP_TEMPLATE GLIMMORA_BINDIR GLIMMORA_APPS_DIR GLIMMORA_APP_ID)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "desktop_entry.cmake: ${var} is not set")
  endif()
endforeach()

macro(glimmora_under_prefix out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}")
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
endmacro()

glimmora_under_prefix(exe_dir "${GLIMMORA_BINDIR}")
glimmora_under_prefix(apps_dir "${GLIMMORA_APPS_DIR}")
set(exe "${exe_dir}/glimmora")

# The path as one quoted Exec argument. The characters that would need a
# second level of escaping (quotes, backquote, dollar, backslash) and control
# characters are refused rather than written wrongly; a % is doubled.
if(exe MATCHES "[\"`$\\\\\n\r\t]")
  message(FATAL_ERROR "The install path ${exe} holds a character the desktop entry's Exec cannot carry")
endif()
string(REPLACE "%" "%%" quoted "${exe}")
set(GLIMMORA_EXEC "\"${quoted}\"")

set(entry "$ENV{DESTDIR}${apps_dir}/${GLIMMORA_APP_ID}.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${GLIMMORA_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
