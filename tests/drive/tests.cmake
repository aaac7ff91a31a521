list(APPEND PELLAM_UNIT_TEST_SOURCES
    drive/alarm_guide_test.cpp
    drive/control_mode_test.cpp
    drive/control_word_test.cpp
    drive/editing_test.cpp
    drive/encoder_offset_test.cpp
    drive/field_value_test.cpp
    drive/factory_test.cpp
    drive/key_filters_test.cpp
    drive/live_status_test.cpp
    drive/parameter_table_test.cpp
    drive/scaling_test.cpp
)
