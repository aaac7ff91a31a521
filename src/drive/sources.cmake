# Files of src/drive: the pure parameter rules.
pellam_sources(drive
    access_code.cpp
    access_code.h
    control_word.cpp
    control_word.h
    drive_identity.h
    field_value.cpp
    field_value.h
    held_values.h
    key_filters.cpp
    key_filters.h
    live_readings.h
    parameter_table.cpp
    parameter_table.h
    scaling.cpp
    scaling.h
)
