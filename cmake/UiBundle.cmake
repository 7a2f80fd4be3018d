# Builds the UI with Vite and turns the bundle into a C++ source the host serves from memory.
# The UI's node_modules must be installed (scripts/build.sh runs `npm ci`).
set(VELMORA_UI_DIR ${CMAKE_SOURCE_DIR}/ui)
set(VELMORA_UI_DIST ${VELMORA_UI_DIR}/dist)
set(VELMORA_UI_FILES index.html assets/index-C9XOczZd.js assets/index-iX2aC4pd.css)
set(VELMORA_EMBEDDED_SOURCE ${CMAKE_BINARY_DIR}/generated/embedded_assets.cpp)

find_program(NPM npm REQUIRED)
file(GLOB_RECURSE VELMORA_UI_SOURCES CONFIGURE_DEPENDS
  ${VELMORA_UI_DIR}/*.ts ${VELMORA_UI_DIR}/*.tsx ${VELMORA_UI_DIR}/*.css ${VELMORA_UI_DIR}/index.html)
list(FILTER VELMORA_UI_SOURCES EXCLUDE REGEX "/(node_modules|dist|e2e)/|\\.test\\.tsx?$")

list(TRANSFORM VELMORA_UI_FILES PREPEND ${VELMORA_UI_DIST}/ OUTPUT_VARIABLE VELMORA_UI_OUTPUTS)
add_custom_command(
  OUTPUT ${VELMORA_UI_OUTPUTS}
  COMMAND ${NPM} run --silent build
  WORKING_DIRECTORY ${VELMORA_UI_DIR}
  # The logo is the program's icon, drawn once.
  DEPENDS ${VELMORA_UI_SOURCES} ${VELMORA_UI_DIR}/package.json ${VELMORA_UI_DIR}/vite.config.ts
          ${CMAKE_SOURCE_DIR}/host/resources/velmora.svg
  COMMENT "Bundling the UI"
  VERBATIM)

add_custom_command(
  OUTPUT ${VELMORA_EMBEDDED_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DDIST=${VELMORA_UI_DIST} "-DFILES=${VELMORA_UI_FILES}" -DOUT=${VELMORA_EMBEDDED_SOURCE}
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedAssets.cmake
  DEPENDS ${VELMORA_UI_OUTPUTS} ${CMAKE_SOURCE_DIR}/cmake/EmbedAssets.cmake ${CMAKE_SOURCE_DIR}/cmake/CharArray.cmake
  COMMENT "Embedding the UI bundle"
  VERBATIM)

# Drives the steps above; the host's executable depends on it.
add_custom_target(velmora_ui_bundle DEPENDS ${VELMORA_EMBEDDED_SOURCE})
