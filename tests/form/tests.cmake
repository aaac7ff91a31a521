list(APPEND PELLAM_UNIT_TEST_SOURCES form/conversions_test.cpp form/controls_test.cpp)
