# The Windows program's packages, made on Linux: a zip of the program folder and a per-user NSIS installer.
# `cmake --build build-windows --target velmora_windows_packages`; the Wine tests build them too.
find_program(VELMORA_MAKENSIS makensis)
find_program(VELMORA_ZIP zip)
find_program(VELMORA_STRIP NAMES x86_64-w64-mingw32-strip)
if(NOT VELMORA_MAKENSIS OR NOT VELMORA_ZIP OR NOT VELMORA_STRIP)
  message(FATAL_ERROR "makensis, zip and x86_64-w64-mingw32-strip make the Windows packages (nsis, zip, "
                      "binutils-mingw-w64-x86-64: scripts/install-deps.sh)")
endif()

set(VELMORA_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(VELMORA_STAGE ${VELMORA_PACKAGE_DIR}/Velmora)
set(VELMORA_ZIP_FILE ${VELMORA_PACKAGE_DIR}/Velmora-${PROJECT_VERSION}-windows-x64.zip)
set(VELMORA_INSTALLER ${VELMORA_PACKAGE_DIR}/Velmora-${PROJECT_VERSION}-installation.exe)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/shell-windows/installer.nsi.in ${VELMORA_PACKAGE_DIR}/installer.nsi @ONLY)

add_custom_command(
  OUTPUT ${VELMORA_ZIP_FILE} ${VELMORA_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VELMORA_STAGE} ${VELMORA_ZIP_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_STAGE}
  COMMAND ${VELMORA_STRIP} -o ${VELMORA_STAGE}/velmora.exe $<TARGET_FILE:velmora>
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_WEBVIEW2_SDK}/build/native/x64/WebView2Loader.dll ${VELMORA_STAGE}/
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_WEBVIEW2_SDK}/LICENSE.txt ${VELMORA_STAGE}/WebView2Loader-LICENSE.txt
  COMMAND ${VELMORA_ZIP} -q -r -X ${VELMORA_ZIP_FILE} Velmora
  COMMAND ${VELMORA_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${VELMORA_PACKAGE_DIR}/installer.nsi
  WORKING_DIRECTORY ${VELMORA_PACKAGE_DIR}
  DEPENDS velmora ${VELMORA_PACKAGE_DIR}/installer.nsi ${VELMORA_ICO}
  COMMENT "Making the Windows zip and installer"
  VERBATIM)
add_custom_target(velmora_windows_packages ALL DEPENDS ${VELMORA_ZIP_FILE} ${VELMORA_INSTALLER})
