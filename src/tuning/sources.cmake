# Files of src/tuning: the speed loop's identification, gain design and frequency response,
# pure arithmetic on captured samples.
pellam_sources(tuning
    axis_trace.cpp
    axis_trace.h
    controller_scale.cpp
    controller_scale.h
    frequency_response.cpp
    frequency_response.h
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
)
