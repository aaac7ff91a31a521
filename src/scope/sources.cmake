# Files of src/scope: the pure trace rules, then the handlers that act on the window (part
# of the window model).
pellam_sources(scope
    axis_limits.cpp
    axis_limits.h
    sample_period_title.cpp
    sample_period_title.h
    scope_trace.cpp
    scope_trace.h
    step_test_values.cpp
    step_test_values.h
    step_response.cpp
    step_response.h
    step_figures_text.cpp
    step_figures_text.h
    waveform_file.cpp
    waveform_file.h
)
pellam_sources(ui
    axis_handlers.cpp
    capture.cpp
    osc_show.cpp
    step_figures_panel.cpp
    step_test.cpp
    waveform_commands.cpp
)
