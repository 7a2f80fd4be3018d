# Tests and tools that show the user's data survives crashes, full and read-only disks and hostile input.
add_subdirectory(${CMAKE_SOURCE_DIR}/host/reliability ${CMAKE_BINARY_DIR}/reliability)

# The command dispatcher under libFuzzer. It needs clang, so it is a build of its own, made with every
# build from the same sources as velmora_commands and the platform layer, and run for a bounded time by CTest
# (VELMORA_FUZZ_SECONDS, or VELMORA_LONG=1, make the run longer).
find_program(VELMORA_CLANGXX NAMES clang++-14 clang++)
option(VELMORA_FUZZ "Build the command fuzzer with clang and run it with the tests" ON)
if(VELMORA_FUZZ AND VELMORA_CLANGXX)
  include(ExternalProject)
  set(VELMORA_COMMAND_SOURCES)
  foreach(library velmora_commands velmora_platform)
    if(TARGET ${library})
      get_target_property(sources ${library} SOURCES)
      list(APPEND VELMORA_COMMAND_SOURCES ${sources})
    endif()
  endforeach()
  list(TRANSFORM VELMORA_COMMAND_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/host/)
  string(REPLACE ";" "|" VELMORA_COMMAND_SOURCES_ARG "${VELMORA_COMMAND_SOURCES}")
  ExternalProject_Add(velmora_fuzz
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/host/fuzz
    BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
    LIST_SEPARATOR |
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${VELMORA_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DVELMORA_HOST_DIR=${CMAKE_SOURCE_DIR}/host "-DVELMORA_COMMAND_SOURCES=${VELMORA_COMMAND_SOURCES_ARG}"
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
  add_test(NAME reliability.fuzz_commands
    COMMAND ${CMAKE_SOURCE_DIR}/host/fuzz/run-fuzz.sh ${CMAKE_BINARY_DIR}/fuzz/velmora_command_fuzz
            ${CMAKE_BINARY_DIR}/fuzz/corpus)
  set_tests_properties(reliability.fuzz_commands PROPERTIES TIMEOUT 7200)
elseif(VELMORA_FUZZ)
  # Without clang the fuzzer cannot be built; the test says so rather than vanishing from the suite.
  message(STATUS "clang++ not found: the command fuzzer is not built")
  add_test(NAME reliability.fuzz_commands
    COMMAND sh -c "echo 'clang++ is not installed (scripts/install-deps.sh installs it)' >&2; exit 1")
endif()
