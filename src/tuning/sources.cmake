# Files of src/tuning: the tuning workbench's pure rules.
pellam_sources(tuning
    edge_alignment.cpp
    edge_alignment.h
    gains.cpp
    gains.h
    history.cpp
    history.h
    step_measurement.cpp
    step_measurement.h
    step_units.cpp
    step_units.h
    trace_guard.cpp
    trace_guard.h
)
