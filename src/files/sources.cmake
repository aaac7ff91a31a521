# Files of src/files, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
)
