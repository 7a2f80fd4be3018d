# The command tests on the Windows backend and the tests of that backend alone, run under Wine through the
# toolchain's emulator. Included from host/tests/CMakeLists.txt.

# Wine's first start creates its prefix, which takes seconds: do it once, before any test program runs.
set(VELMORA_WINE_PREFIX_READY ${CMAKE_BINARY_DIR}/wine-prefix.ready)
add_custom_command(OUTPUT ${VELMORA_WINE_PREFIX_READY}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
  COMMAND ${CMAKE_COMMAND} -E touch ${VELMORA_WINE_PREFIX_READY}
  COMMENT "Creating the Wine prefix of the build tree")
add_custom_target(velmora_wine_prefix DEPENDS ${VELMORA_WINE_PREFIX_READY})

# Stands in for the file explorer, beside the test programs where the explorer is looked for first: no test
# ever starts the real one.
add_executable(velmora_fake_explorer windows/fake_explorer.cpp)
set_target_properties(velmora_fake_explorer PROPERTIES OUTPUT_NAME explorer)
target_compile_definitions(velmora_fake_explorer PRIVATE UNICODE _UNICODE)
target_link_options(velmora_fake_explorer PRIVATE -municode)
target_compile_options(velmora_fake_explorer PRIVATE ${VELMORA_WARNINGS})

function(velmora_windows_tests target prefix)
  add_executable(${target} ${ARGN})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE velmora_shell_common GTest::gtest_main shell32 advapi32 version)
  target_compile_options(${target} PRIVATE ${VELMORA_WARNINGS})
  add_dependencies(${target} velmora_fake_explorer velmora_wine_prefix)
  gtest_discover_tests(${target} TEST_PREFIX ${prefix} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120 ${VELMORA_TEST_PROPERTIES})
endfunction()

file(GLOB VELMORA_WINDOWS_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*_test.cpp)
set(VELMORA_REGISTRY_TESTS ${VELMORA_WINDOWS_TESTS})
set(VELMORA_FAKE_REG_TESTS ${VELMORA_WINDOWS_TESTS})
list(FILTER VELMORA_WINDOWS_TESTS EXCLUDE REGEX "/(registry|fake_reg)_[a-z_]*_test\\.cpp$")
list(FILTER VELMORA_REGISTRY_TESTS INCLUDE REGEX "/registry_[a-z_]*_test\\.cpp$")
list(FILTER VELMORA_FAKE_REG_TESTS INCLUDE REGEX "/fake_reg_[a-z_]*_test\\.cpp$")

velmora_windows_tests(velmora_host_tests "host.windows." ${VELMORA_HOST_TESTS} ${VELMORA_WINDOWS_TESTS})
# These share the one registry value of the prefix: never two at once.
set(VELMORA_TEST_PROPERTIES PROPERTIES RESOURCE_LOCK velmora_registry_value)
velmora_windows_tests(velmora_registry_tests "host.windows." ${VELMORA_REGISTRY_TESTS})

# With a fake "reg" beside it, in a folder of its own.
set(VELMORA_TEST_PROPERTIES)
velmora_windows_tests(velmora_fake_reg_tests "host.windows." ${VELMORA_FAKE_REG_TESTS})
set_target_properties(velmora_fake_reg_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/fake-reg)
add_custom_command(TARGET velmora_fake_reg_tests PRE_LINK
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin/fake-reg
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:velmora_fake_explorer> ${CMAKE_BINARY_DIR}/bin/fake-reg/reg.exe)

# The Windows shell with a stand-in web view, driven from Linux by host/tests/windows-shell/ under Wine with a
# display of its own. Never part of velmora.exe.
if(TARGET velmora_shell_windows)
  add_executable(velmora_standin_shell WIN32
    windows-shell/standin_main.cpp
    windows-shell/standin_web_view.cpp
    ${CMAKE_BINARY_DIR}/generated/velmora.rc)
  target_include_directories(velmora_standin_shell PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/windows-shell)
  target_link_libraries(velmora_standin_shell PRIVATE velmora_shell_windows ws2_32)
  add_dependencies(velmora_standin_shell velmora_windows_icon)
  target_link_options(velmora_standin_shell PRIVATE -municode)
  target_compile_options(velmora_standin_shell PRIVATE ${VELMORA_WARNINGS})
  # The resource test reads the programs beside it.
  add_dependencies(velmora_host_tests velmora_standin_shell)
  if(TARGET velmora)
    add_dependencies(velmora_host_tests velmora)
  endif()
endif()

# The shell's tests: node drives the stand-in under Wine on a display of its own, with a prefix of its own (the
# command tests' prefix has no display). Once at 96 dpi, and the placement again at 144.
if(TARGET velmora_standin_shell)
  find_program(VELMORA_NODE node REQUIRED)
  set(VELMORA_SHELL_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/windows-shell)
  set(VELMORA_WINE_DESKTOP ${CMAKE_SOURCE_DIR}/scripts/with-wine-desktop.sh ${CMAKE_BINARY_DIR}/wine-desktop)
  # One file at a time: every start of the program is the one program of the prefix's logon.
  set(VELMORA_NODE_TEST ${VELMORA_NODE} --test --test-concurrency=1 --test-reporter=spec --test-timeout=120000)
  add_test(NAME host.windows.shell
    COMMAND ${VELMORA_WINE_DESKTOP} ${VELMORA_NODE_TEST} ${VELMORA_SHELL_TESTS}/shell.test.mjs
            ${VELMORA_SHELL_TESTS}/starts.test.mjs ${VELMORA_SHELL_TESTS}/quit.test.mjs
            ${VELMORA_SHELL_TESTS}/placement.test.mjs)
  add_test(NAME host.windows.shell.dpi144
    COMMAND ${VELMORA_WINE_DESKTOP} --dpi=144 ${VELMORA_NODE_TEST} ${VELMORA_SHELL_TESTS}/placement.test.mjs)
  set_tests_properties(host.windows.shell host.windows.shell.dpi144 PROPERTIES
    RESOURCE_LOCK velmora_wine_desktop TIMEOUT 600)
  set_property(TEST host.windows.shell PROPERTY ENVIRONMENT
    "VELMORA_STANDIN=$<TARGET_FILE:velmora_standin_shell>" VELMORA_DPI=96)
  set_property(TEST host.windows.shell.dpi144 PROPERTY ENVIRONMENT
    "VELMORA_STANDIN=$<TARGET_FILE:velmora_standin_shell>" VELMORA_DPI=144)
  if(TARGET velmora)
    set_property(TEST host.windows.shell APPEND PROPERTY ENVIRONMENT "VELMORA_EXE=$<TARGET_FILE:velmora>")
    add_test(NAME host.windows.installer
      COMMAND ${VELMORA_WINE_DESKTOP} ${VELMORA_NODE_TEST} ${VELMORA_SHELL_TESTS}/installer.test.mjs)
    set_tests_properties(host.windows.installer PROPERTIES
      ENVIRONMENT "VELMORA_PACKAGES=${VELMORA_PACKAGE_DIR}" RESOURCE_LOCK velmora_wine_desktop TIMEOUT 600)
  endif()
endif()
