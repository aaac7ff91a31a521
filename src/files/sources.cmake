# Files of src/files, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    files/atomic_save.cpp
    files/code_page.cpp
    files/memo_file.cpp
    files/parameter_commands.cpp
    files/parameter_file.cpp
    files/text_file.cpp
)
