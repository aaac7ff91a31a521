# Files of src/files: the pure file rules (text, code page, safe saving, the parameter file),
# then the handlers that act on the window (part of the window model).
pellam_sources(files
    atomic_save.cpp
    atomic_save.h
    code_page.cpp
    code_page.h
    memo_file.cpp
    memo_file.h
    parameter_backup.cpp
    parameter_backup.h
    parameter_compare.cpp
    parameter_compare.h
    parameter_file.cpp
    parameter_file.h
    read_error.h
    text_file.cpp
    text_file.h
)
pellam_sources(ui
    drive_set_tracking.cpp
    parameter_compare_command.cpp
    parameter_commands.cpp
    parameter_values.cpp
    parameter_values.h
)
