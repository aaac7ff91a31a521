list(APPEND PELLAM_UNIT_TEST_SOURCES
    cli/command_line_test.cpp
)
