list(APPEND PELLAM_TEST_SOURCES drive/control_word_test.cpp)
