# The UI's suites, run through CTest beside the host's.
add_test(NAME ui.unit COMMAND ${NPM} test --silent WORKING_DIRECTORY ${VELMORA_UI_DIR})
set_tests_properties(ui.unit PROPERTIES ENVIRONMENT "TZ=Asia/Tokyo")

# The core's calendar and day-grouping rules again, on the other side of UTC (with daylight saving).
add_test(NAME ui.unit.tz COMMAND ${NPM} test --silent -- core WORKING_DIRECTORY ${VELMORA_UI_DIR})
set_tests_properties(ui.unit.tz PROPERTIES ENVIRONMENT "TZ=America/Los_Angeles")

# Browser tests against the built bundle in Debian's Chromium (no host: local storage).
add_test(NAME ui.browser COMMAND ${NPM} run --silent test:browser WORKING_DIRECTORY ${VELMORA_UI_DIR})
set_tests_properties(ui.browser PROPERTIES TIMEOUT 1200)

# Tests of the real program under Xvfb with a private session bus, driven through WebKitWebDriver.
add_test(NAME ui.app
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-display.sh ${NPM} run --silent test:app
  WORKING_DIRECTORY ${VELMORA_UI_DIR})
set_tests_properties(ui.app PROPERTIES TIMEOUT 1500 ENVIRONMENT "VELMORA_BIN=$<TARGET_FILE:velmora>")

# The real program's page as assistive technology reads it through AT-SPI, on an accessibility bus of its own.
add_test(NAME ui.atspi
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-display.sh /usr/bin/python3
    ${VELMORA_UI_DIR}/e2e/app/accessibility-tree.py $<TARGET_FILE:velmora>)
set_tests_properties(ui.atspi PROPERTIES TIMEOUT 300)
