# Files of src/drive, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    drive/control_word.cpp
    drive/parameter_table.cpp
    drive/pending.cpp
    drive/scaling.cpp
)
