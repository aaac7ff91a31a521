list(APPEND PELLAM_UNIT_TEST_SOURCES
    cli/command_line_test.cpp
    cli/parameter_differences_test.cpp
    cli/progress_bar_test.cpp
)
