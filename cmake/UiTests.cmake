# The UI's suites, run through CTest beside the host's.
add_test(NAME ui.unit COMMAND ${NPM} test --silent WORKING_DIRECTORY ${VELMORA_UI_DIR})
