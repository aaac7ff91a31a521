# Files of src/transport, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
)
