# Files of src/form.
pellam_sources(form
    chart.cpp
    chart.h
    controls.cpp
    controls.h
    conversions.cpp
    conversions.h
    errors.cpp
    errors.h
    form.h
)
