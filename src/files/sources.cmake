# Files of src/files: the pure file rules (text, code page, safe saving, the parameter file).
# What asks the system (opening and saving files, the code page conversion, the kinds of
# file) has one implementation per platform: *_posix.cpp on Linux, *_win32.cpp on Windows.
pellam_sources(files
    atomic_save.h
    code_page.cpp
    code_page.h
    code_page_converter.h
    file_refusals.cpp
    file_refusals.h
    memo_file.cpp
    memo_file.h
    parameter_backup.cpp
    parameter_backup.h
    parameter_compare.cpp
    parameter_compare.h
    parameter_file.cpp
    parameter_file.h
    read_error.h
    regular_file.h
    text_file.cpp
    text_file.h
)
if(WIN32)
    pellam_sources(files
        atomic_save_win32.cpp
        code_page_converter_win32.cpp
        file_kind_win32.cpp
        regular_file_win32.cpp
    )
else()
    pellam_sources(files
        atomic_save_posix.cpp
        code_page_converter_posix.cpp
        file_kind_posix.cpp
        regular_file_posix.cpp
    )
endif()
