list(APPEND PELLAM_TEST_SOURCES form/conversions_test.cpp form/controls_test.cpp)
