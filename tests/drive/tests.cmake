list(APPEND PELLAM_TEST_SOURCES drive/control_word_test.cpp)
list(APPEND PELLAM_TEST_SOURCES drive/scaling_test.cpp drive/parameter_table_test.cpp)
