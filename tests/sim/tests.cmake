list(APPEND PELLAM_PTY_TEST_SOURCES sim/simulated_drive_test.cpp)
