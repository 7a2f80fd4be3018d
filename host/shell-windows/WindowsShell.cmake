# The Windows shell: the Win32 window, tray and single instance above a web view seam, with the UI bundle
# embedded. Included from host/CMakeLists.txt in the Windows build.

include(${CMAKE_SOURCE_DIR}/cmake/UiBundle.cmake)

# The icon, drawn from the SVG at build time into one .ico of several sizes, and the version resource.
find_program(RSVG_CONVERT rsvg-convert)
find_program(VELMORA_IMAGEMAGICK NAMES convert-im6.q16 convert)
if(NOT RSVG_CONVERT OR NOT VELMORA_IMAGEMAGICK)
  message(FATAL_ERROR "rsvg-convert and ImageMagick's convert draw the icon (librsvg2-bin, imagemagick)")
endif()
set(VELMORA_ICON_DIR ${CMAKE_BINARY_DIR}/generated/icon)
set(VELMORA_ICO ${VELMORA_ICON_DIR}/velmora.ico)
set(VELMORA_ICO_PNGS)
foreach(size 16 24 32 48 64 256)
  list(APPEND VELMORA_ICO_PNGS ${VELMORA_ICON_DIR}/velmora-${size}.png)
  list(APPEND VELMORA_ICO_COMMANDS COMMAND ${RSVG_CONVERT} --width=${size} --height=${size}
       --output=${VELMORA_ICON_DIR}/velmora-${size}.png ${CMAKE_CURRENT_SOURCE_DIR}/resources/velmora.svg)
endforeach()
add_custom_command(
  OUTPUT ${VELMORA_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_ICON_DIR}
  ${VELMORA_ICO_COMMANDS}
  COMMAND ${VELMORA_IMAGEMAGICK} ${VELMORA_ICO_PNGS} ${VELMORA_ICO}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/velmora.svg
  COMMENT "Drawing the Windows icon"
  VERBATIM)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/shell-windows/velmora.rc.in ${CMAKE_BINARY_DIR}/generated/velmora.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/generated/velmora.rc PROPERTIES OBJECT_DEPENDS ${VELMORA_ICO})
# A target of its own, so that programs of other folders (the stand-in shell of the tests) get the icon drawn.
add_custom_target(velmora_windows_icon DEPENDS ${VELMORA_ICO})

add_library(velmora_shell_windows STATIC
  shell-windows/app_page.cpp
  shell-windows/application.cpp
  shell-windows/data_file_monitor.cpp
  shell-windows/main_window.cpp
  shell-windows/saves_wait.cpp
  shell-windows/single_instance.cpp
  shell-windows/tray_icon.cpp
  shell-windows/window_placement.cpp
  ${VELMORA_EMBEDDED_SOURCE}
)
add_dependencies(velmora_shell_windows velmora_ui_bundle)
target_link_libraries(velmora_shell_windows PUBLIC velmora_shell_common user32 shell32 bcrypt)
target_compile_options(velmora_shell_windows PRIVATE ${VELMORA_WARNINGS})

# The program itself, with the WebView2 backend, when its SDK was restored (scripts/restore-webview2.sh).
set(VELMORA_WEBVIEW2_SDK ${CMAKE_SOURCE_DIR}/build/webview2/microsoft.web.webview2/1.0.4314.35 CACHE PATH
    "The restored Microsoft.Web.WebView2 package")
if(EXISTS ${VELMORA_WEBVIEW2_SDK}/build/native/include/WebView2.h)
  add_executable(velmora WIN32
    shell-windows/main.cpp
    shell-windows/webview2_view.cpp
    ${CMAKE_BINARY_DIR}/generated/velmora.rc)
  target_include_directories(velmora SYSTEM PRIVATE ${VELMORA_WEBVIEW2_SDK}/build/native/include
                          ${CMAKE_CURRENT_SOURCE_DIR}/shell-windows/sdk-compat)
  target_link_libraries(velmora PRIVATE velmora_shell_windows ole32 oleaut32 shlwapi)
  target_link_options(velmora PRIVATE -municode)
  target_compile_options(velmora PRIVATE ${VELMORA_WARNINGS})
  # Loaded at run time by full path beside the executable (MinGW cannot link its static loader).
  add_custom_command(TARGET velmora POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_WEBVIEW2_SDK}/build/native/x64/WebView2Loader.dll
            $<TARGET_FILE_DIR:velmora>/WebView2Loader.dll)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/shell-windows/WindowsPackage.cmake)
    include(${CMAKE_CURRENT_SOURCE_DIR}/shell-windows/WindowsPackage.cmake)
  endif()
else()
  message(STATUS "WebView2 SDK not found in ${VELMORA_WEBVIEW2_SDK}: velmora.exe is not built "
                 "(scripts/restore-webview2.sh restores it)")
endif()
