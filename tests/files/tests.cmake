list(APPEND PELLAM_UNIT_TEST_SOURCES
    files/atomic_save_test.cpp
    files/code_page_test.cpp
    files/parameter_backup_test.cpp
    files/parameter_commands_test.cpp
    files/parameter_compare_test.cpp
    files/parameter_file_test.cpp
    files/refused_files_test.cpp
    files/text_file_test.cpp
)
