list(APPEND PELLAM_TEST_SOURCES
    files/atomic_save_test.cpp
    files/code_page_test.cpp
    files/parameter_file_test.cpp
    files/text_file_test.cpp
)
list(APPEND PELLAM_TEST_SOURCES files/parameter_commands_test.cpp)
