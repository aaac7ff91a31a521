# Files of src/drive, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    drive/access_code.cpp
    drive/control_mode.cpp
    drive/control_word.cpp
    drive/editing.cpp
    drive/factory.cpp
    drive/key_filters.cpp
    drive/live_status.cpp
    drive/parameter_table.cpp
    drive/scaling.cpp
)
