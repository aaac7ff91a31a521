list(APPEND PELLAM_SIM_TEST_SOURCES sim/simulated_drive_test.cpp)
