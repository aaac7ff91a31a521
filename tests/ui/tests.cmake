list(APPEND PELLAM_UNIT_TEST_SOURCES ui/connection_check_test.cpp ui/connection_test.cpp
    ui/language_switch_test.cpp
    ui/window_test.cpp)
