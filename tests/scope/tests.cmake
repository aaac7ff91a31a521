list(APPEND PELLAM_UNIT_TEST_SOURCES
    scope/axis_test.cpp
    scope/capture_test.cpp
    scope/shared_scale_test.cpp
    scope/step_response_test.cpp
    scope/step_test_test.cpp
    scope/trace_csv_test.cpp
    scope/trace_cursors_test.cpp
    scope/trace_tools_test.cpp
    scope/waveform_commands_test.cpp
    scope/waveform_file_test.cpp
)
