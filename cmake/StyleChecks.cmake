# The style and lint checks, run by CTest beside the tests, so a format or hook-rule error fails the run.
# `scripts/format.sh` rewrites the sources in the checked style.

# The UI: ESLint (recommended TypeScript rules and the rules of hooks) and Prettier.
add_test(NAME ui.lint COMMAND ${NPM} run --silent lint WORKING_DIRECTORY ${VELMORA_UI_DIR})
add_test(NAME ui.format COMMAND ${NPM} run --silent format:check WORKING_DIRECTORY ${VELMORA_UI_DIR})

# The host: Debian's clang-format with host/.clang-format.
find_program(VELMORA_CLANG_FORMAT NAMES clang-format-14 clang-format)
file(GLOB_RECURSE VELMORA_HOST_STYLED CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/*.cpp ${CMAKE_SOURCE_DIR}/host/*.h)
if(VELMORA_CLANG_FORMAT)
  add_test(NAME host.format COMMAND ${VELMORA_CLANG_FORMAT} --dry-run --Werror ${VELMORA_HOST_STYLED})
else()
  add_test(NAME host.format
    COMMAND sh -c "echo 'clang-format is missing: scripts/install-deps.sh installs it' >&2; exit 1")
endif()
