# Files of src/tuning: the speed loop's pure rules: the workbench's gains, step units, edge
# alignment, figures, guard and history; the identification, gain design and frequency
# response, pure arithmetic on captured samples.
pellam_sources(tuning
    axis_trace.cpp
    axis_trace.h
    controller_scale.cpp
    controller_scale.h
    edge_alignment.cpp
    edge_alignment.h
    frequency_response.cpp
    frequency_response.h
    gains.cpp
    gains.h
    history.cpp
    history.h
    least_squares.cpp
    least_squares.h
    loop_design.cpp
    loop_design.h
    mechanics_fit.cpp
    mechanics_fit.h
    refusal.cpp
    refusal.h
    speed_loop_model.cpp
    speed_loop_model.h
    step_measurement.cpp
    step_measurement.h
    step_units.cpp
    step_units.h
    trace_guard.cpp
    trace_guard.h
)
