# Files of src/scope: the pure trace rules, then the handlers that act on the window (part
# of the window model).
pellam_sources(scope
    scope_trace.cpp
    scope_trace.h
    waveform_file.cpp
    waveform_file.h
)
pellam_sources(ui
    osc_show.cpp
    waveform_commands.cpp
)
