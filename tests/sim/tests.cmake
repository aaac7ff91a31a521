list(APPEND PELLAM_PTY_TEST_SOURCES sim/simulated_drive_test.cpp)
list(APPEND PELLAM_UNIT_TEST_SOURCES sim/motor_model_test.cpp)
