# Files of src/scope, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    scope/osc_show.cpp
    scope/waveform_commands.cpp
    scope/waveform_file.cpp
)
