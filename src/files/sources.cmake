# Files of src/files: the pure file rules (text, code page, safe saving, the parameter file).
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
