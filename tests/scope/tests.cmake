list(APPEND PELLAM_TEST_SOURCES scope/waveform_file_test.cpp)
list(APPEND PELLAM_TEST_SOURCES scope/waveform_commands_test.cpp)
